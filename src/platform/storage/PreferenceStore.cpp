#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/StoreFaultInjection.h"
#include "platform/storage/PersistSync.h"
#include "platform/storage/StoreWriter.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps a value in the form it was bound: a float
// 3.0 stays a REAL and does not become an integer. Read relies on this when it compares the stored
// type with kind.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL, "
    "value)";

// Codes that say the file itself is unusable as a store, as opposed to the file system
// refusing us (permissions, a full disk, another process holding a lock).
bool IsDamage(int code) {
    // The low byte holds the primary code. Connect turns extended codes on, so
    // SQLITE_CORRUPT_INDEX arrives as 779, and 779 & 0xff gives 11, SQLITE_CORRUPT.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a database of some other layout
            return true;
        default:
            return false;
    }
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames the file and its journal companions to a free "<file>.broken-<time>" name.
// Returns the new name of the main file, or "" when it could not be moved.
std::string MoveAside(const std::string& file, std::string& why) {
    std::string target = file + ".broken-" + Timestamp();
    std::error_code ec;
    // A second file moved within the same second gets the suffix "-2", the next "-3". The "-wal"
    // name is tested too, so that an older log kept there is not overwritten.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = file + ".broken-" + Timestamp() + "-" + std::to_string(n);
    }
    fs::rename(file, target, ec);
    if (ec) {
        why = ec.message();
        return {};
    }
    // SQLite finds these files by the database's name. A log left at the old path would sit beside
    // the fresh store, while under the new name it stays with the data it belongs to.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(file + companion, ec)) fs::rename(file + companion, target + companion, ec);
    }
    return target;
}

// Built piece by piece: GCC 12's release build warns falsely on "'" + key + "'" once inlined.
std::string Quoted(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out += '\'';
    out.append(key);
    out += '\'';
    return out;
}

// Reads may wait this long for a lock (they seldom need one in WAL mode); writes never wait.
constexpr int kReadWaitMs = 2000;
// At close, how long the background writer may go on waiting for another program's lock.
constexpr std::chrono::milliseconds kCloseWaitLimit(30000);
std::chrono::milliseconds gCloseWaitLimit = kCloseWaitLimit;

PendingWrite Change(PendingWrite::Type type, std::string_view key = {}, PrefKind kind = PrefKind::Int) {
    PendingWrite w;
    w.type = type;
    w.key = std::string(key);
    w.kind = kind;
    return w;
}

// Masked for the same reason as in IsDamage: SQLITE_BUSY_SNAPSHOT is 517, and its low byte is 5,
// SQLITE_BUSY.
bool IsLocked(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// An existing store this process may read but not change: the file or its folder refuses
// writes (permissions, a read-only mount). WAL needs to create files beside the store.
bool OnlyReadable(const std::string& file) {
    std::error_code ec;
    // A missing file is not read-only: false lets Open go on and create it.
    if (!fs::is_regular_file(file, ec)) return false;
    const fs::path parent = fs::path(file).parent_path();
    // A bare file name has an empty parent path, which access() would reject, so the current
    // folder is tested instead.
    return ::access(file.c_str(), W_OK) != 0 || ::access(parent.empty() ? "." : parent.c_str(), W_OK) != 0;
}

// A path as a SQLite URI ("file:" + the path with its special characters escaped).
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    // The unsigned type matters: a byte of 0x80 or more would be negative as a signed char and
    // give a bad index into kHex. A '?' would start the query part, so "a?b" becomes "file:a%3Fb".
    for (const unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7f) {
            static const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + query;
}

}  // namespace

const char* PrefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int: return "int";
        case PrefKind::Float: return "float";
        case PrefKind::String: return "string";
    }
    return "?";
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    // file_ stays empty here, which is what makes persistent() false.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::string why;
    if (store->Connect("", why) != SQLITE_OK) {
        Log::Error("Preference store: could not even open a memory store (" + why + ")");
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::string why;
    if (OnlyReadable(file)) {
        if (store->ConnectReadOnly(file, why) == SQLITE_OK) {
            store->file_ = file;
            store->readOnly_ = true;
            Log::Error("Preference store " + file +
                       " can only be read: playing with the stored values, progress will not be saved");
            return store;
        }
        store->Disconnect();
    }
    int rc = store->Connect(file, why);
    if (rc != SQLITE_OK && IsDamage(rc)) {
        store->Disconnect();
        std::string moveError;
        const std::string aside = MoveAside(file, moveError);
        if (!aside.empty()) {
            Log::Error("Preference store " + file + " is damaged (" + why + "): moved it to " + aside +
                       " and started a fresh store");
            store->movedAsideTo_ = aside;
            rc = store->Connect(file, why);
        } else {
            why += "; moving it aside failed: " + moveError;
        }
    }
    if (rc != SQLITE_OK && !IsDamage(rc) && OnlyReadableNow(*store, file)) {
        // The file is sound but the disk refuses what opening for writes needs (a full disk):
        // the player's progress is still there to play with.
        Log::Error("Preference store " + file + " cannot be written (" + why +
                   "): playing with the stored values, progress will not be saved");
        return store;
    }
    if (rc != SQLITE_OK) {
        store->Disconnect();
        Log::Error("Preference store " + file + " could not be opened (" + why +
                   "): keeping preferences in memory for this run");
        std::string memoryWhy;
        store->Connect("", memoryWhy);
        return store;
    }
    store->file_ = file;
    store->SetAsideUnreadable();
    return store;
}

bool PreferenceStore::OnlyReadableNow(PreferenceStore& store, const std::string& file) {
    store.Disconnect();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::string why;
    if (store.ConnectReadOnly(file, why) != SQLITE_OK) {
        store.Disconnect();
        return false;
    }
    store.file_ = file;
    store.readOnly_ = true;
    return true;
}

PreferenceStore::~PreferenceStore() { Disconnect(); }

namespace {
// Rows no read can use: a kind the store does not know, or a value that is not of its kind (the
// same test Read applies). Another program, a tool or a damaged page can leave them.
constexpr const char* kUnreadableRows =
    "kind NOT IN (1, 2, 3) "
    "OR (kind = 1 AND (typeof(value) != 'integer' OR value NOT BETWEEN -2147483648 AND 2147483647)) "
    "OR (kind = 2 AND typeof(value) NOT IN ('real', 'integer')) "
    "OR (kind = 3 AND typeof(value) != 'text')";
constexpr size_t kKeysNamed = 20;
}  // namespace

void PreferenceStore::SetAsideUnreadable() {
    sqlite3_stmt* find = nullptr;
    const std::string select = std::string("SELECT key, kind, typeof(value) FROM prefs WHERE ") + kUnreadableRows +
                               " ORDER BY rowid";
    if (sqlite3_prepare_v2(db_, select.c_str(), -1, &find, nullptr) != SQLITE_OK) return;
    std::vector<std::string> found;
    while (sqlite3_step(find) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(find, 0));
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(find, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(find, 2));
        found.push_back(Quoted(key ? key : "") + " (kind " + (kind ? kind : "null") + ", " + (type ? type : "?") +
                        " value)");
    }
    sqlite3_finalize(find);
    if (found.empty()) return;
    // Moved, never overwritten: the rows keep their values in a table of their own, and the
    // keys read as absent, so the game writes them afresh where it needs them.
    const std::string move = std::string(
                                 "BEGIN IMMEDIATE; "
                                 "CREATE TABLE IF NOT EXISTS prefs_aside (key TEXT NOT NULL, kind, value, "
                                 "set_aside_at TEXT NOT NULL); "
                                 "INSERT INTO prefs_aside (key, kind, value, set_aside_at) "
                                 "SELECT key, kind, value, datetime('now') FROM prefs WHERE ") +
                             kUnreadableRows + "; DELETE FROM prefs WHERE " + kUnreadableRows + "; COMMIT";
    std::string names;
    for (size_t i = 0; i < found.size() && i < kKeysNamed; ++i) names += (i ? ", " : "") + found[i];
    if (found.size() > kKeysNamed) names += " and " + std::to_string(found.size() - kKeysNamed) + " more";
    if (sqlite3_exec(db_, move.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("Preference store " + file_ + ": " + std::to_string(found.size()) +
                   " unreadable rows could not be set aside (" + why + "); they read as absent: " + names);
        return;
    }
    setAside_ = found.size();
    Log::Error("Preference store " + file_ + ": " + std::to_string(found.size()) +
               " unreadable rows set aside in its table prefs_aside, their keys read as absent: " + names);
}

int PreferenceStore::Connect(const std::string& path, std::string& why) {
    const bool memory = path.empty();
    int rc = sqlite3_open_v2(memory ? ":memory:" : path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             memory ? nullptr : StoreFaultInjection::VfsName());
    // Must run right after the failing call, because sqlite3_errmsg describes the latest one. db_
    // is null when SQLite could not allocate a handle; otherwise a failed open still leaves one,
    // which the caller releases with Disconnect.
    auto fail = [&](int code) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return code;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kReadWaitMs);

    auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
    if (!memory) {
        // WAL keeps a committed write in the log file until a checkpoint, and synchronous=FULL
        // syncs the log on every commit, so an acknowledged write outlives a kill or a power cut.
        if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
        if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);

        sqlite3_stmt* check = nullptr;
        if ((rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr)) != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(check);
        // Copied into a string because the column's text is gone once the statement is finalized.
        std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return fail(rc);
        // A sound database gives the single row "ok"; otherwise the first row describes a problem.
        // Returning SQLITE_CORRUPT makes Open treat this like any other damage.
        if (verdict != "ok") {
            why = "integrity check: " + verdict;
            return SQLITE_CORRUPT;
        }
    }
    if ((rc = exec(kSchema)) != SQLITE_OK) return fail(rc);
    // Also detects a foreign layout: CREATE TABLE IF NOT EXISTS accepts an existing prefs table
    // with other columns, but a statement that names a missing column then fails with
    // SQLITE_ERROR, which IsDamage counts.
    if ((rc = PrepareStatements()) != SQLITE_OK) return fail(rc);
    return SQLITE_OK;
}

int PreferenceStore::ConnectReadOnly(const std::string& path, std::string& why) {
    // First as a normal reader, which also sees a log left by a crash; when even the WAL
    // index cannot be made beside the file, as an unchanging file.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        // Frees the handle and statements of the failed first attempt before they are overwritten;
        // in the first round there is nothing to free.
        Disconnect();
        int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 StoreFaultInjection::VfsName());
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            rc = PrepareStatements();
        }
        // Prepared statements only show that the table has the right columns, so the content is
        // checked as well before the store is accepted.
        if (rc == SQLITE_OK && CheckIntegrity()) return SQLITE_OK;
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    return SQLITE_CANTOPEN;
}

int PreferenceStore::PrepareStatements() {
    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    // The upsert updates a row in place and keeps its rowid, where a REPLACE would delete and
    // insert it. Keys orders by rowid, so a key keeps its position when it is rewritten.
    const Statement statements[] = {
        {&select_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&keys_, "SELECT key FROM prefs ORDER BY rowid"},
    };
    for (const Statement& s : statements) {
        // Stops at the first failure. Slots filled so far stay set, and Disconnect finalizes them.
        if (const int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr); rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

void PreferenceStore::SetCloseWaitLimit(std::chrono::milliseconds limit) { gCloseWaitLimit = limit; }

size_t PreferenceStore::Settle() {
    FinishBackground();
    return unsaved_;
}

void PreferenceStore::FinishBackground() {
    if (!writer_) return;
    if (deferred_) EndGroup();
    if (writer_->busy()) Log::Warning("Preference store " + file_ + " is still locked: waiting to save what is left");
    if (const size_t left = writer_->finish(gCloseWaitLimit); left > 0) {
        unsaved_ += left;
        Log::Error("Preference store " + file_ + " stayed locked by another program: " + std::to_string(left) +
                   " writes could not be saved");
    }
    // Its pending values go with it: reads show the file again.
    writer_.reset();
}

// Works on a half-open or already closed store, since finalizing a null statement does nothing.
// The slots go back to null because Read, Mutate and Keys take a null statement to mean there is
// no usable connection.
void PreferenceStore::Disconnect() {
    FinishBackground();
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_, &keys_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void PreferenceStore::WarnOnce(std::string_view key, const std::string& text) {
    // insert() reports true only for a new key. Reads and writes share this set, so a key that has
    // warned about a mismatched read stays silent when it is later written as another kind, until
    // DeleteAll clears the set.
    if (warned_.insert(std::string(key)).second) Log::Warning(text);
}

int PreferenceStore::Run(sqlite3_stmt* stmt) {
    // A write never waits on the frame for a lock another program holds: it goes to the
    // background writer instead (Mutate).
    sqlite3_busy_timeout(db_, 0);
    const int rc = sqlite3_step(stmt);
    sqlite3_busy_timeout(db_, kReadWaitMs);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) PersistSync::Request();
    return rc;
}

int PreferenceStore::Apply(const PendingWrite& w) {
    switch (w.type) {
        case PendingWrite::Type::Set:
            sqlite3_bind_text(upsert_, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
            // Stores 1, 2 or 3, which Read casts back to PrefKind. The enum's numbers are
            // therefore part of the file format, and renumbering them would misread existing
            // stores.
            sqlite3_bind_int(upsert_, 2, static_cast<int>(w.kind));
            // Each kind uses its own bind call, so the stored type agrees with the kind beside it.
            if (w.kind == PrefKind::Int) sqlite3_bind_int64(upsert_, 3, w.integer);
            if (w.kind == PrefKind::Float) sqlite3_bind_double(upsert_, 3, w.real);
            if (w.kind == PrefKind::String) {
                sqlite3_bind_text(upsert_, 3, w.text.data(), static_cast<int>(w.text.size()), SQLITE_TRANSIENT);
            }
            return Run(upsert_);
        case PendingWrite::Type::Delete:
            sqlite3_bind_text(delete_, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
            return Run(delete_);
        case PendingWrite::Type::DeleteAll: return Run(deleteAll_);
    }
    return SQLITE_MISUSE;
}

bool PreferenceStore::Mutate(PendingWrite w) {
    if (!upsert_ || readOnly_) return false;
    if (deferred_) {
        writer_->Stage(w, deferredGroup_);
        batch_.push_back(std::move(w));
        return true;
    }
    if (groupFailed_) {
        ++unsaved_;  // the group it belongs to is undone already
        return false;
    }
    if (groupOpen_ || !writer_ || !writer_->busy()) {
        const int rc = Apply(w);
        if (rc == SQLITE_DONE) {
            groupWrites_ += groupOpen_ ? 1 : 0;
            return true;
        }
        if (!groupOpen_ && IsLocked(rc)) {
            const uint64_t group = Background().Reserve();
            writer_->Stage(w, group);
            writer_->Submit({std::move(w)}, group);
            return true;
        }
        const std::string what = w.type == PendingWrite::Type::Set      ? "write " + Quoted(w.key)
                                 : w.type == PendingWrite::Type::Delete ? "delete " + Quoted(w.key)
                                                                        : std::string("delete every key");
        const std::string why = sqlite3_errmsg(db_);
        ++unsaved_;
        if (!groupOpen_) {
            Log::Error("Preference store: could not " + what + " (" + why + ")");
            return false;
        }
        // Half a group must never reach the file: the writes before this one go as well.
        FailGroup();
        Log::Error("Preference store: could not " + what + " (" + why + "): its group of writes is undone, " +
                   std::to_string(groupWrites_ + 1) + " writes are not saved");
        unsaved_ += groupWrites_;
        groupWrites_ = 0;
        return false;
    }
    // Earlier writes still wait for the lock: this one queues behind them, in order.
    const uint64_t group = writer_->Reserve();
    writer_->Stage(w, group);
    writer_->Submit({std::move(w)}, group);
    return true;
}

void PreferenceStore::FailGroup() {
    groupFailed_ = true;
    // SQLite undoes the transaction itself after some failures (a full disk among them).
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", "undo a group of writes");
}

StoreWriter& PreferenceStore::Background() {
    if (!writer_) writer_ = std::make_unique<StoreWriter>(file_);
    // Tested before the caller submits its work, so the warning appears when waiting begins and
    // not for each write that joins the queue.
    if (!writer_->busy()) {
        Log::Warning("Preference store " + file_ +
                     " is locked by another program: saving in the background until it is free");
    }
    return *writer_;
}

std::optional<PreferenceStore::Row> PreferenceStore::Read(std::string_view key) {
    if (!select_) return std::nullopt;
    if (writer_) {
        PendingWrite pending;
        // The table may still hold the old row, so a pending delete has to end the search here,
        // and a pending value has to win over the stored one.
        switch (writer_->Lookup(key, pending)) {
            case StoreWriter::Found::Deleted: return std::nullopt;
            case StoreWriter::Found::Value:
                return Row{pending.kind, pending.integer, pending.real, pending.text, true};
            case StoreWriter::Found::Nothing: break;
        }
    }
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Row> row;
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const int kind = sqlite3_column_int(select_, 0);
        const int type = sqlite3_column_type(select_, 1);
        Row r{};
        r.kind = PrefKind::Int;
        // A kind outside 1 to 3 is filed under Int but marked as not matching. With kind 7, GetInt
        // warns and returns 0, while HasKey still reports the key.
        r.valueMatchesKind = kind >= 1 && kind <= 3;
        if (r.valueMatchesKind) r.kind = static_cast<PrefKind>(kind);
        switch (r.kind) {
            case PrefKind::Int:
                r.integer = sqlite3_column_int64(select_, 1);
                // The full 64 bits are read so that the range can be tested: 3000000000 is above
                // 2147483647 and is marked as invalid instead of being cut to 32 bits.
                r.valueMatchesKind = r.valueMatchesKind && type == SQLITE_INTEGER &&
                                     r.integer >= std::numeric_limits<int32_t>::min() &&
                                     r.integer <= std::numeric_limits<int32_t>::max();
                break;
            case PrefKind::Float:
                r.real = sqlite3_column_double(select_, 1);
                // An integer is accepted too, as it converts to a double.
                r.valueMatchesKind = r.valueMatchesKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER);
                break;
            case PrefKind::String: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
                // The byte count is asked for after the text, so it is the UTF-8 length, and text
                // with zero bytes inside keeps its full length.
                r.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select_, 1)));
                r.valueMatchesKind = r.valueMatchesKind && type == SQLITE_TEXT;
                break;
            }
        }
        row = std::move(r);
    } else if (rc != SQLITE_DONE) {
        Log::Error("Preference store: could not read " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return row;
}

namespace {
// The row if it holds `wanted`; otherwise warns (once per key) and gives nothing.
template <class Row, class Warn>
const Row* Usable(const std::optional<Row>& row, PrefKind wanted, std::string_view key, const char* absent,
                  Warn&& warn) {
    if (!row) return nullptr;
    // Comes before the kind test, because Read files an unknown kind under Int and GetInt would
    // otherwise accept it.
    if (!row->valueMatchesKind) {
        warn("Preference key " + Quoted(key) + " holds a value that is not a valid " + PrefKindName(row->kind) +
             ": reading " + absent);
        return nullptr;
    }
    if (row->kind != wanted) {
        warn("Preference key " + Quoted(key) + " holds " + (row->kind == PrefKind::Int ? "an " : "a ") +
             PrefKindName(row->kind) + ", read as " + (wanted == PrefKind::Int ? "an " : "a ") +
             PrefKindName(wanted) + ": reading " + absent);
        return nullptr;
    }
    // Points into the caller's optional, which must outlive the result; the getters keep it in a
    // local for that reason.
    return &*row;
}
}  // namespace

int32_t PreferenceStore::GetInt(std::string_view key) {
    const auto row = Read(key);
    const Row* r = Usable(row, PrefKind::Int, key, "0", [&](const std::string& t) { WarnOnce(key, t); });
    return r ? static_cast<int32_t>(r->integer) : 0;
}

float PreferenceStore::GetFloat(std::string_view key) {
    const auto row = Read(key);
    const Row* r = Usable(row, PrefKind::Float, key, "0.0", [&](const std::string& t) { WarnOnce(key, t); });
    if (!r) return 0.0f;
    // A double past float range (written by another tool) reads as an infinity of its sign,
    // never as an undefined conversion.
    if (std::fabs(r->real) > std::numeric_limits<float>::max()) {
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(r->real > 0 ? 1 : -1));
    }
    return static_cast<float>(r->real);
}

std::string PreferenceStore::GetString(std::string_view key) {
    const auto row = Read(key);
    const Row* r = Usable(row, PrefKind::String, key, "\"\"", [&](const std::string& t) { WarnOnce(key, t); });
    return r ? r->text : std::string();
}

bool PreferenceStore::Write(PendingWrite w) {
    if (!upsert_ || readOnly_) return false;
    if (const auto old = Read(w.key); old && old->valueMatchesKind && old->kind != w.kind) {
        WarnOnce(w.key, "Preference key " + Quoted(w.key) + " held a " + PrefKindName(old->kind) +
                            ", now written as a " + PrefKindName(w.kind));
    } else if (old && !old->valueMatchesKind) {
        // Only when it could not be set aside at open.
        Log::Warning("Preference key " + Quoted(w.key) + " held an unreadable value: it is overwritten");
    }
    return Mutate(std::move(w));
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    PendingWrite w = Change(PendingWrite::Type::Set, key, PrefKind::Int);
    w.integer = value;
    return Write(std::move(w));
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite keeps NaN as NULL, so it could never be read back.
        Log::Warning("Preference key " + Quoted(key) + ": not a number, not stored");
        return false;
    }
    PendingWrite w = Change(PendingWrite::Type::Set, key, PrefKind::Float);
    // A double holds every float exactly, so the value reads back unchanged.
    w.real = static_cast<double>(value);
    return Write(std::move(w));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    PendingWrite w = Change(PendingWrite::Type::Set, key, PrefKind::String);
    w.text = std::string(value);
    return Write(std::move(w));
}

// True even for a row whose value is invalid, for which KindOf gives nothing.
bool PreferenceStore::HasKey(std::string_view key) { return Read(key).has_value(); }

std::optional<PrefKind> PreferenceStore::KindOf(std::string_view key) {
    const auto row = Read(key);
    if (!row || !row->valueMatchesKind) return std::nullopt;
    return row->kind;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    // Deleting an absent key also succeeds, since a DELETE that matches no row still ends in
    // SQLITE_DONE.
    return Mutate(Change(PendingWrite::Type::Delete, key));
}

bool PreferenceStore::DeleteAll() {
    // Tested before warned_ is cleared, so a refused call leaves the record of past warnings as it
    // was.
    if (!deleteAll_ || readOnly_) return false;
    warned_.clear();
    return Mutate(Change(PendingWrite::Type::DeleteAll));
}

std::vector<std::string> PreferenceStore::Keys() {
    std::vector<std::string> keys;
    if (!keys_) return keys;
    while (sqlite3_step(keys_) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
        keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
    }
    sqlite3_reset(keys_);
    // The query sees only the table, so the writer then adjusts the list for the writes it still
    // holds.
    if (writer_) writer_->Apply(keys);
    return keys;
}

bool PreferenceStore::Exec(const char* sql, std::string_view what) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error("Preference store: could not " + std::string(what) + " (" + sqlite3_errmsg(db_) + ")");
    return false;
}

bool PreferenceStore::BeginGroup() {
    // The depth rises even when the group cannot start, so that each BeginGroup still pairs with
    // one EndGroup. An inner call reports whether the outer group is really in force.
    if (groupDepth_++ > 0) return groupOpen_ || deferred_;
    if (!db_ || readOnly_) return false;
    // A transaction opened here could commit ahead of older writes that still wait, so the whole
    // group joins the queue.
    if (writer_ && writer_->busy()) return Defer();
    // IMMEDIATE takes the write lock now, so the commit at the end cannot be refused for it.
    sqlite3_busy_timeout(db_, 0);
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, kReadWaitMs);
    if (rc == SQLITE_OK) return groupOpen_ = true;
    // The writer is built from the file's path, so a memory store cannot defer.
    if (IsLocked(rc) && persistent()) return Defer();
    Log::Error(std::string("Preference store: could not start a group of writes (") + sqlite3_errmsg(db_) + ")");
    return false;
}

bool PreferenceStore::Defer() {
    // The number is reserved now because each write is staged under it as it arrives, long before
    // EndGroup submits the batch under the same number.
    deferredGroup_ = Background().Reserve();
    deferred_ = true;
    return true;
}

bool PreferenceStore::EndGroup() {
    if (groupDepth_ == 0) return false;
    if (--groupDepth_ > 0) return true;  // an inner group: the outermost one commits
    if (deferred_) {
        deferred_ = false;
        writer_->Submit(std::move(batch_), deferredGroup_);
        batch_.clear();
        return true;
    }
    if (!groupOpen_) return false;      // its writes were committed one by one, if at all
    groupOpen_ = false;
    const size_t writes = std::exchange(groupWrites_, 0);
    if (std::exchange(groupFailed_, false)) return false;  // undone and said so at the failed write
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        PersistSync::Request();
        return true;
    }
    const std::string why = sqlite3_errmsg(db_);
    FailGroup();
    groupFailed_ = false;
    unsaved_ += writes;
    Log::Error("Preference store: could not commit a group of " + std::to_string(writes) + " writes (" + why +
               "): they are not saved");
    return false;
}

bool PreferenceStore::CheckIntegrity() {
    if (!db_) return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) return false;
    // The view compares the text itself, where comparing the raw pointers would not. False also
    // covers a check that could not run.
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    return ok;
}

}  // namespace hf
