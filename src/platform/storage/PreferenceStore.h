#pragma once
// The preference store: one SQLite file of keys, each holding one 32-bit integer, 32-bit float
// or string. Game code reaches it through the PlayerPrefs facade; tests may open their own.
//
// Contract:
//   - An absent key reads 0, 0.0f or "". A key holds the kind it was last written with; reading
//     it as another kind gives that kind's absent value and logs one warning for that key.
//   - Every write is its own committed transaction (WAL journal, synchronous=FULL) before the
//     call returns, so an acknowledged write survives the process being killed, and a power loss.
//     Between BeginGroup() and the matching EndGroup() writes are grouped into one commit
//     instead (PrefsTransaction is the scope for it): after a crash the store reads as before
//     the group or after it, never in between. Reads inside a group see its writes.
//   - Writes never wait on the caller's frame: when another program holds the store's write lock,
//     a write (or a whole group) goes to a background writer that commits it, in order, once the
//     lock is free; reads see it at once. Settle() and closing wait (up to 30 s) for what is
//     left, name what could not be saved and count it in unsaved(); reads then show the file.
//   - A store whose folder or file may only be read is opened read-only: every value reads as
//     stored, writes change nothing and return false, and one error line says so at open. So
//     is a sound store that the disk will not let us open for writing (a full disk).
//   - A write the disk refuses is an error line and counts in unsaved(); inside a group it
//     undoes the whole group, as a failed commit does.
//   - A row no read can use (a kind the store does not know, a value not of its kind, NULL) is
//     moved at open into the table prefs_aside with its value, never overwritten or deleted;
//     one error line names them, and their keys read as absent.
//   - Keys and values only ever reach SQL as bound parameters.
//   - A file that is not a database, fails its integrity check or has a foreign layout is renamed
//     aside ("<file>.broken-YYYYMMDD-HHMMSS", with its -wal and -shm beside it), never deleted; the
//     log says so and a fresh store starts in its place.
//   - When no file can be used at all (no permission, a full disk and no store yet), the store
//     works in memory for the run, with an error line; persistent() tells which.
// Main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hf {

enum class PrefKind { Int = 1, Float = 2, String = 3 };
struct PendingWrite;
class StoreWriter;

const char* PrefKindName(PrefKind kind);

class PreferenceStore {
public:
    // Opens or creates the store in `file`; its folder must exist. Never returns null.
    static std::unique_ptr<PreferenceStore> Open(const std::string& file);
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int32_t GetInt(std::string_view key);
    float GetFloat(std::string_view key);
    std::string GetString(std::string_view key);

    // False when the write failed (logged); the stored value is then unchanged.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    std::optional<PrefKind> KindOf(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every key, in the order it was first written.
    std::vector<std::string> Keys();

    // Runs SQLite's full integrity check.
    bool CheckIntegrity();

    // Waits (up to the close wait limit) for the writes handed to the background writer. What is
    // still not committed then is given up, with one error line, and counted in unsaved(); from
    // then on reads show what the file holds. Returns unsaved().
    size_t Settle();
    // Writes this store acknowledged or tried that it does not hold: given up by the background
    // writer, refused by the disk, or part of a group whose commit failed. Writes refused by a
    // read-only store are not counted: the line at open said that nothing would be saved.
    size_t unsaved() const { return unsaved_; }
    // How long Settle() and closing wait for another program's lock: 30 s unless a test sets it.
    static void SetCloseWaitLimit(std::chrono::milliseconds limit);

    // Groups the writes up to the matching EndGroup() into one commit. Groups nest: only the
    // outermost EndGroup() commits. False when the group could not be started (logged); the
    // writes are then committed one by one.
    bool BeginGroup();
    // Ends a group; the outermost one commits it, durably before it returns. False when the
    // commit failed and the group's writes were undone (one error line, counted in unsaved()).
    // A write that fails inside a group undoes the group at once: its later writes are refused.
    bool EndGroup();
    bool inGroup() const { return groupDepth_ > 0; }

    // The database file; empty for a memory store.
    const std::string& file() const { return file_; }
    bool persistent() const { return !file_.empty(); }
    // Opened read-only: values read as stored, nothing is written.
    bool readOnly() const { return readOnly_; }
    // Where a damaged file was moved at open; empty when none was.
    const std::string& movedAsideTo() const { return movedAsideTo_; }
    // Unreadable rows moved to the table prefs_aside at open.
    size_t setAside() const { return setAside_; }

private:
    struct Row {
        PrefKind kind = PrefKind::Int;
        int64_t integer = 0;
        double real = 0.0;
        std::string text;
        bool valueMatchesKind = true;
    };

    PreferenceStore() = default;
    // Opens `path` ("" for memory). On failure returns the SQLite code and fills `why`.
    int Connect(const std::string& path, std::string& why);
    // Opens an existing `path` for reading only (its folder or file refuses writes).
    int ConnectReadOnly(const std::string& path, std::string& why);
    // After a failed Connect: true when `file` is a sound store that opens for reading.
    static bool OnlyReadableNow(PreferenceStore& store, const std::string& file);
    int PrepareStatements();
    bool Exec(const char* sql, std::string_view what);
    void Disconnect();
    std::optional<Row> Read(std::string_view key);
    bool Write(PendingWrite w);
    // Applies one write now, or hands it to the background writer when the store is locked.
    bool Mutate(PendingWrite w);
    int Apply(const PendingWrite& w);
    int Run(sqlite3_stmt* stmt);
    StoreWriter& Background();
    bool Defer();
    // A write of the open group failed: the group is undone now and its later writes refused.
    void FailGroup();
    void FinishBackground();
    void WarnOnce(std::string_view key, const std::string& text);
    // Moves the rows no read can use into the table prefs_aside (one error line naming them).
    void SetAsideUnreadable();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    std::string file_;
    std::string movedAsideTo_;
    std::unordered_set<std::string> warned_;
    std::unique_ptr<StoreWriter> writer_;
    bool deferred_ = false;  // the open group waits for the lock: its writes collect in batch_
    uint64_t deferredGroup_ = 0;
    std::vector<PendingWrite> batch_;
    int groupDepth_ = 0;
    bool groupOpen_ = false;  // the outermost BeginGroup started a SQLite transaction
    bool groupFailed_ = false;  // a write of the open group failed: it is undone
    size_t groupWrites_ = 0;    // writes made in the open group so far
    bool readOnly_ = false;
    size_t unsaved_ = 0;
    size_t setAside_ = 0;
};

}  // namespace hf
