/*
 * Commits groups of preference writes on a background thread while answering reads as if they were
 * already stored. A group gets its number from Reserve, its writes are shown to readers by Stage,
 * and Submit queues the whole for Run. Run commits the front group without holding the mutex and
 * calls Forget only after success, so a value stays visible until the database has it. One mutex
 * guards the queue and the staged state, and one condition variable serves both the thread and
 * finish().
 */
#include "platform/storage/StoreWriter.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/storage/StoreFaultInjection.h"

namespace hf {
namespace {

// How long one attempt waits for the lock before the thread looks at its stop flag again.
constexpr int kLockWaitMs = 250;

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Parameter 1 is the key, 2 the kind and 3 the value; a Delete binds only the first and DeleteAll
// none. The kind is stored beside the value as its enum number.
bool Step(sqlite3* db, const char* sql, const PendingWrite& w) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    if (w.type != PendingWrite::Type::DeleteAll) {
        sqlite3_bind_text(stmt, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
    }
    if (w.type == PendingWrite::Type::Set) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(w.kind));
        switch (w.kind) {
            case PrefKind::Int: sqlite3_bind_int64(stmt, 3, w.integer); break;
            case PrefKind::Float: sqlite3_bind_double(stmt, 3, w.real); break;
            case PrefKind::String:
                sqlite3_bind_text(stmt, 3, w.text.data(), static_cast<int>(w.text.size()), SQLITE_TRANSIENT);
                break;
        }
    }
    // These statements return no rows, so DONE is the only success; a locked or full database
    // gives false and the caller rolls back.
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return done;
}

bool ApplyOne(sqlite3* db, const PendingWrite& w) {
    switch (w.type) {
        case PendingWrite::Type::Set:
            return Step(db,
                        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                        w);
        case PendingWrite::Type::Delete: return Step(db, "DELETE FROM prefs WHERE key = ?1", w);
        case PendingWrite::Type::DeleteAll: return Step(db, "DELETE FROM prefs", w);
    }
    return false;
}

}  // namespace

// thread_ is the last member, so the mutex, queue and counters exist before Run starts using them.
StoreWriter::StoreWriter(std::string file) : file_(std::move(file)), thread_([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // A deadline of now makes Run leave at its next check even with groups still queued; a
        // commit already under way is finished first. Waiting for the queue is the job of
        // finish(), called beforehand.
        giveUpAt_ = std::chrono::steady_clock::now();
    }
    wake_.notify_all();
    thread_.join();
}

uint64_t StoreWriter::Reserve() {
    std::lock_guard lock(mutex_);
    ++open_;
    // Numbers start at 1 because clearedBy_ uses 0 for "no pending DeleteAll".
    return next_++;
}

void StoreWriter::Stage(const PendingWrite& write, uint64_t group) {
    std::lock_guard lock(mutex_);
    if (write.type == PendingWrite::Type::DeleteAll) {
        // Earlier pending values are hidden from readers at once, although their groups remain
        // queued and still commit in turn. Sets staged after this are found before clearedBy_ is
        // looked at.
        staged_.clear();
        clearedBy_ = group;
        return;
    }
    const auto it = staged_.find(write.key);
    // A rewritten key keeps its first place: after "a", "b", "a" the orders are 1 for "a" and 2
    // for "b".
    const uint64_t order = it != staged_.end() ? it->second.order : ++writes_;
    staged_[write.key] = Staged{write, group, order};
}

void StoreWriter::Submit(std::vector<PendingWrite> writes, uint64_t group) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Group{group, std::move(writes)});
    }
    wake_.notify_all();
}

StoreWriter::Found StoreWriter::Lookup(std::string_view key, PendingWrite& value) const {
    std::lock_guard lock(mutex_);
    if (const auto it = staged_.find(std::string(key)); it != staged_.end()) {
        if (it->second.write.type == PendingWrite::Type::Delete) return Found::Deleted;
        value = it->second.write;
        return Found::Value;
    }
    return clearedBy_ != 0 ? Found::Deleted : Found::Nothing;
}

// With stored keys a, b, c and a pending Delete of b and Sets of d and a, the result is a, c, d: b
// is dropped, a keeps its place and d is appended.
void StoreWriter::Apply(std::vector<std::string>& keys) const {
    std::lock_guard lock(mutex_);
    if (clearedBy_ != 0) keys.clear();
    std::erase_if(keys, [&](const std::string& k) {
        const auto it = staged_.find(k);
        return it != staged_.end() && it->second.write.type == PendingWrite::Type::Delete;
    });
    std::vector<const Staged*> added;
    for (const auto& [key, staged] : staged_) {
        if (staged.write.type == PendingWrite::Type::Set && std::find(keys.begin(), keys.end(), key) == keys.end()) {
            added.push_back(&staged);
        }
    }
    // staged_ is unordered, so the new keys are sorted by first write. The pointers hold because
    // the mutex keeps the map unchanged.
    std::sort(added.begin(), added.end(), [](const Staged* a, const Staged* b) { return a->order < b->order; });
    for (const Staged* staged : added) keys.push_back(staged->write.key);
}

bool StoreWriter::busy() const {
    std::lock_guard lock(mutex_);
    return open_ > 0;
}

// Counts writes, not groups: two queued groups of 2 and 3 writes return 5. A group reserved but
// not submitted is not counted here, though busy() reports it.
size_t StoreWriter::finish(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, limit, [&] { return queue_.empty(); });
    size_t left = 0;
    for (const Group& g : queue_) left += g.writes.size();
    return left;
}

void StoreWriter::Run() {
    sqlite3* db = nullptr;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty() || (stopping_ && std::chrono::steady_clock::now() >= giveUpAt_)) break;
        // Copied and left at the front: the mutex can be released during the disk work, and
        // finish() still counts the group until it is committed.
        const Group group = queue_.front();
        lock.unlock();
        if (!db && sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, StoreFaultInjection::VfsName()) == SQLITE_OK) {
            sqlite3_busy_timeout(db, kLockWaitMs);
            Exec(db, "PRAGMA synchronous=FULL");
        }
        const bool committed = db && Commit(db, group);
        lock.lock();
        if (committed) {
            Forget(group);
            queue_.pop_front();
            wake_.notify_all();
        } else {
            // Still locked, or the disk refused it (full): try again shortly.
            wake_.wait_for(lock, std::chrono::milliseconds(20), [&] { return stopping_; });
        }
    }
    lock.unlock();
    if (db) sqlite3_close(db);
}

bool StoreWriter::Commit(sqlite3* db, const Group& group) {
    // IMMEDIATE takes the write lock up front, so waiting for another program happens before any
    // row is changed.
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    for (const PendingWrite& w : group.writes) {
        if (!ApplyOne(db, w)) {
            Exec(db, "ROLLBACK");
            return false;
        }
    }
    if (Exec(db, "COMMIT")) return true;
    // A COMMIT that fails can leave the transaction open, and the next BEGIN on this connection
    // would then be refused.
    Exec(db, "ROLLBACK");
    return false;
}

void StoreWriter::Forget(const Group& group) {
    // Matches on the group, so a key rewritten by a later group stays pending. If group 1 set "a"
    // and group 2 set it again, committing group 1 leaves group 2's value in place.
    std::erase_if(staged_, [&](const auto& entry) { return entry.second.group == group.number; });
    if (clearedBy_ == group.number) clearedBy_ = 0;
    --open_;
}

}  // namespace hf
