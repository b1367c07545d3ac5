#pragma once
// The preference store's background writer. When another program holds the store's write lock,
// the writes the game makes cannot be committed at once; rather than wait on the frame (or drop
// them), the store hands them here in groups, each committed whole and in order by a thread on
// its own connection that waits for the lock. Until a group is committed its values are
// "pending": the store's reads see them (Lookup), so the game never notices the delay.
//
// The owner waits for the queue at shutdown (finish()) and reports what is still not committed;
// nothing is dropped without an error line.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/storage/PreferenceStore.h"

struct sqlite3;

namespace hf {

struct PendingWrite {
    enum class Type { Set, Delete, DeleteAll };
    Type type = Type::Set;
    std::string key;
    PrefKind kind = PrefKind::Int;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

class StoreWriter {
public:
    explicit StoreWriter(std::string file);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // A number for the next group; its writes are staged under it, then submitted.
    uint64_t Reserve();
    // Makes one write of group `group` visible to Lookup before the group is submitted.
    void Stage(const PendingWrite& write, uint64_t group);
    // Queues group `group` (its writes, in order) for one commit after the ones before it.
    void Submit(std::vector<PendingWrite> writes, uint64_t group);

    enum class Found { Nothing, Deleted, Value };
    // What the pending writes say about `key`: nothing touches it, it is deleted, or its value.
    Found Lookup(std::string_view key, PendingWrite& value) const;
    // The stored key list `keys` as it will read once everything pending is committed.
    void Apply(std::vector<std::string>& keys) const;
    // True while some group is staged or queued.
    bool busy() const;

    // Waits up to `limit` for the queue to empty. Returns the writes still not committed.
    size_t finish(std::chrono::milliseconds limit);

private:
    struct Group {
        uint64_t number;
        std::vector<PendingWrite> writes;
    };
    struct Staged {
        PendingWrite write;
        uint64_t group;
        uint64_t order;  // keeps new keys in the order they were first written
    };

    void Run();
    // Commits one group on the thread's connection; false while the store stays locked.
    static bool Commit(sqlite3* db, const Group& group);
    void Forget(const Group& group);

    const std::string file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Group> queue_;
    std::unordered_map<std::string, Staged> staged_;
    uint64_t clearedBy_ = 0;  // the group whose DeleteAll is pending, or 0
    uint64_t next_ = 1;
    uint64_t writes_ = 0;
    size_t open_ = 0;  // groups reserved and not yet committed
    bool stopping_ = false;
    std::chrono::steady_clock::time_point giveUpAt_{};
    std::thread thread_;
};

}  // namespace hf
