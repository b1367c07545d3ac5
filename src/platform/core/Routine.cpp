/*
 * Keeps suspended coroutines in a map ordered by rising id and resumes them by polling. Start runs
 * a routine up to its first wait; each co_await then records in the promise what it waits for, and
 * the three Run methods resume the entries whose condition holds. Drop erases an entry, destroys
 * its coroutine frame and takes its children along, but only marks a routine that is running at
 * that moment, which Resume frees once control returns.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hf {

namespace {
// Guards against floating-point drift: 30 frames of 1/60 s must satisfy a 0.5 s wait.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// A Routine owns its coroutine frame until Release, so the frame held before is destroyed first;
// without the self check a self-move would destroy the frame it keeps.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Rethrows to learn the type, then swallows the exception. The coroutine goes on to its final
// suspend, so Resume drops it as finished and a waiting parent continues normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

void Routine::promise_type::BeginWait(WaitKind k) {
    kind = k;
    startFrame = Time::frameCount();
    startFixedStep = scheduler ? scheduler->fixedStepCount() : 0;
}

Routine::Awaiter Routine::promise_type::await_transform(SecondsWait w) {
    BeginWait(w.realtime ? WaitKind::Realtime : WaitKind::Seconds);
    // The deadline is absolute on the chosen clock. A zero or negative wait is already due, but
    // Ready still holds it back until a later frame.
    until = (w.realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + w.seconds;
    return Awaiter{this};
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrameWait) {
    BeginWait(WaitKind::NextFrame);
    return Awaiter{this};
}

Routine::Awaiter Routine::promise_type::await_transform(EndOfFrameWait) {
    BeginWait(WaitKind::EndOfFrame);
    return Awaiter{this};
}

Routine::Awaiter Routine::promise_type::await_transform(FixedStepWait) {
    BeginWait(WaitKind::FixedStep);
    return Awaiter{this};
}

Routine::Awaiter Routine::promise_type::await_transform(UntilWait w) {
    BeginWait(WaitKind::Until);
    predicate = std::move(w.predicate);
    return Awaiter{this};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    BeginWait(WaitKind::Child);
    return ChildAwaiter{this, child.Release()};
}

// Returning false continues the parent at once, true leaves it suspended. A parent stopped
// meanwhile must stay suspended so that Resume can drop it, and the child with it.
bool Routine::ChildAwaiter::await_suspend(Handle) noexcept {
    if (!promise->scheduler) {
        child.destroy();
        return false;
    }
    RoutineHandle h = promise->scheduler->Start(promise->owner, Routine(child), promise->id);
    promise->childId = h.id;
    // Keep going at once when the child finished without waiting, unless this routine was
    // stopped while the child ran.
    return promise->scheduler->IsRunning(h) || !promise->scheduler->IsRunning(RoutineHandle{promise->id});
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// Takes over the coroutine frame; an empty routine gives handle 0. The promise and the entry must
// be complete before Resume, because the body runs there and may wait, start children or stop
// itself.
RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine, uint64_t parent) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint64_t id = nextId_++;
    h.promise().scheduler = this;
    h.promise().owner = owner;
    h.promise().id = id;
    entries_.emplace(id, Entry{h, owner, parent});
    Resume(id);
    return RoutineHandle{id};
}

void RoutineScheduler::Resume(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    it->second.running = true;
    Routine::Handle h = it->second.handle;
    h.promise().kind = WaitKind::None;
    h.resume();
    // The entry is still present, since Drop only marks a running one. The flag must be cleared
    // before the Drop below, or that call would merely mark it again.
    it = entries_.find(id);  // the map may have grown while the routine ran
    it->second.running = false;
    if (h.done() || it->second.cancelled) Drop(id);
}

void RoutineScheduler::Drop(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    if (it->second.running) {
        // Stopped from inside itself: finish the current resume first.
        it->second.cancelled = true;
        return;
    }
    Routine::Handle h = it->second.handle;
    // Erased before the frame is destroyed: destructors of the coroutine's locals may call back
    // into the scheduler and must find this routine gone.
    entries_.erase(it);
    h.destroy();
    // Children die with their parent.
    std::vector<uint64_t> children;
    // Collected first because the recursive Drop erases from the map being walked.
    for (const auto& [childId, e] : entries_) {
        if (e.parent == id) children.push_back(childId);
    }
    for (uint64_t c : children) Drop(c);
}

// Ids are not reused, so a handle to a finished routine does nothing here.
void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.id != 0) Drop(handle.id);
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
    std::vector<uint64_t> ids;
    for (const auto& [id, e] : entries_) {
        if (e.owner == owner) ids.push_back(id);
    }
    for (uint64_t id : ids) Drop(id);
}

void RoutineScheduler::StopAll() {
    std::vector<uint64_t> ids;
    for (const auto& [id, e] : entries_) ids.push_back(id);
    for (uint64_t id : ids) Drop(id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = entries_.find(handle.id);
    return it != entries_.end() && !it->second.cancelled;
}

size_t RoutineScheduler::CountOwnedBy(ObjectId owner) const {
    size_t n = 0;
    for (const auto& [id, e] : entries_) n += (e.owner == owner && !e.cancelled) ? 1 : 0;
    return n;
}

// End-of-frame and fixed-step waits fall to the default, as their own passes resume them. With
// until at 0.5, a clock at 0.4999995 passes, since the tolerance lifts it to 0.5000005.
bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
    if (Time::frameCount() <= p.startFrame) return false;
    switch (p.kind) {
        case WaitKind::Seconds: return Time::timeAsDouble() + kTimeEpsilon >= p.until;
        case WaitKind::Realtime: return Time::unscaledTimeAsDouble() + kTimeEpsilon >= p.until;
        case WaitKind::NextFrame: return true;
        case WaitKind::Until: return !p.predicate || p.predicate();
        case WaitKind::Child: return entries_.find(p.childId) == entries_.end();
        default: return false;
    }
}

// Walks a snapshot of ids in start order, so routines started during the pass wait for the next
// one and dropped ones are skipped. A parent has a lower id than the child it awaits, so when the
// child ends in a RunFrame pass, the parent resumes in a later one.
void RoutineScheduler::RunWhere(const std::function<bool(const Routine::promise_type&)>& ready) {
    std::vector<uint64_t> ids;
    ids.reserve(entries_.size());
    for (const auto& [id, e] : entries_) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end() || it->second.cancelled) continue;
        if (ready(it->second.handle.promise())) Resume(id);
    }
}

void RoutineScheduler::RunFrame() {
    RunWhere([this](const Routine::promise_type& p) { return Ready(p); });
}

void RoutineScheduler::RunEndOfFrame() {
    RunWhere([](const Routine::promise_type& p) { return p.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::RunFixedStep() {
    // Counted before the pass: a wait begun at count 4 resumes when this makes it 5, and one begun
    // during this pass needs 6.
    ++fixedSteps_;
    RunWhere([this](const Routine::promise_type& p) {
        return p.kind == WaitKind::FixedStep && fixedSteps_ > p.startFixedStep;
    });
}

}  // namespace hf
