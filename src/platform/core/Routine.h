#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink() {
//       for (;;) { Toggle(); co_await wait(0.5f); }
//   }
//   handle_ = StartRoutine(Blink());          // runs at once up to its first co_await
//   RestartRoutine(handle_, Blink());         // cancels the pending run, then starts anew
//
// A routine belongs to the component that started it: it stops when that component is
// destroyed or its object is deactivated, and StopRoutine / StopAllRoutines end it early.
// Waits resume in the frame loop's routine phase (after Update) or, for endOfFrame(), after
// rendering. No wait resumes within the frame it began, so wait(0) lasts one frame.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web toolchain's standard library has the coroutine support only under its older name.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Object.h"

namespace hf {

class RoutineScheduler;

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedStep, Until, Child };

struct SecondsWait { float seconds; bool realtime; };
struct NextFrameWait {};
struct EndOfFrameWait {};
struct FixedStepWait {};
struct UntilWait { std::function<bool()> predicate; };

// Scaled game seconds.
inline SecondsWait wait(float seconds) { return {seconds, false}; }
// Unscaled seconds (keeps running while time is frozen).
inline SecondsWait waitRealtime(float seconds) { return {seconds, true}; }
inline NextFrameWait nextFrame() { return {}; }
inline EndOfFrameWait endOfFrame() { return {}; }
// Resumes after the next fixed step.
inline FixedStepWait nextFixedStep() { return {}; }
// Checked once a frame in the routine phase.
inline UntilWait waitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Awaiter {
        promise_type* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        promise_type* promise;
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        ObjectId owner;
        uint64_t id = 0;
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        long long startFrame = 0;
        long long startFixedStep = 0;
        uint64_t childId = 0;
        std::function<bool()> predicate;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Awaiter await_transform(SecondsWait w);
        Awaiter await_transform(NextFrameWait);
        Awaiter await_transform(EndOfFrameWait);
        Awaiter await_transform(FixedStepWait);
        Awaiter await_transform(UntilWait w);
        // Awaiting another routine runs it as a child and resumes when it has finished.
        ChildAwaiter await_transform(Routine child);

    private:
        void BeginWait(WaitKind k);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Runs the routines of one scene. Owned by the Scene; the engine's frame loop drives it.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; the handle stays valid (and reads as not
    // running) if it finished without waiting.
    RoutineHandle Start(ObjectId owner, Routine routine, uint64_t parent = 0);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(ObjectId owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return entries_.size(); }
    size_t CountOwnedBy(ObjectId owner) const;

    void RunFrame();       // seconds, next-frame, until and child waits
    void RunEndOfFrame();  // end-of-frame waits
    void RunFixedStep();   // fixed-step waits; call after each fixed step

    // Index of the current fixed step, for fixed-step waits.
    long long fixedStepCount() const { return fixedSteps_; }

private:
    struct Entry {
        Routine::Handle handle;
        ObjectId owner;
        uint64_t parent = 0;
        bool running = false;
        bool cancelled = false;
    };

    void Resume(uint64_t id);
    void Drop(uint64_t id);
    bool Ready(const Routine::promise_type& p) const;
    void RunWhere(const std::function<bool(const Routine::promise_type&)>& ready);

    std::map<uint64_t, Entry> entries_;
    uint64_t nextId_ = 1;
    long long fixedSteps_ = 0;
};

}  // namespace hf
