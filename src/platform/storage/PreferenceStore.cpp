#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/StoreFaultInjection.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL, "
    "value)";

// Codes that say the file itself is unusable as a store, as opposed to the file system
// refusing us (permissions, a full disk, another process holding a lock).
bool IsDamage(int code) {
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
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = file + ".broken-" + Timestamp() + "-" + std::to_string(n);
    }
    fs::rename(file, target, ec);
    if (ec) {
        why = ec.message();
        return {};
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(file + companion, ec)) fs::rename(file + companion, target + companion, ec);
    }
    return target;
}

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

// An existing store this process may read but not change: the file or its folder refuses
// writes (permissions, a read-only mount). WAL needs to create files beside the store.
bool OnlyReadable(const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    const fs::path parent = fs::path(file).parent_path();
    return ::access(file.c_str(), W_OK) != 0 || ::access(parent.empty() ? "." : parent.c_str(), W_OK) != 0;
}

// A path as a SQLite URI ("file:" + the path with its special characters escaped).
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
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
    if (rc != SQLITE_OK) {
        store->Disconnect();
        Log::Error("Preference store " + file + " could not be opened (" + why +
                   "): keeping preferences in memory for this run");
        std::string memoryWhy;
        store->Connect("", memoryWhy);
        return store;
    }
    store->file_ = file;
    return store;
}

PreferenceStore::~PreferenceStore() { Disconnect(); }

int PreferenceStore::Connect(const std::string& path, std::string& why) {
    const bool memory = path.empty();
    int rc = sqlite3_open_v2(memory ? ":memory:" : path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             memory ? nullptr : StoreFaultInjection::VfsName());
    auto fail = [&](int code) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return code;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
    if (!memory) {
        // WAL keeps a committed write in the log file until a checkpoint, and synchronous=FULL
        // syncs the log on every commit, so an acknowledged write outlives a kill or a power cut.
        if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
        if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);

        sqlite3_stmt* check = nullptr;
        if ((rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr)) != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(check);
        std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return fail(rc);
        if (verdict != "ok") {
            why = "integrity check: " + verdict;
            return SQLITE_CORRUPT;
        }
    }
    if ((rc = exec(kSchema)) != SQLITE_OK) return fail(rc);
    if ((rc = PrepareStatements()) != SQLITE_OK) return fail(rc);
    return SQLITE_OK;
}

int PreferenceStore::ConnectReadOnly(const std::string& path, std::string& why) {
    // First as a normal reader, which also sees a log left by a crash; when even the WAL
    // index cannot be made beside the file, as an unchanging file.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        Disconnect();
        int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 StoreFaultInjection::VfsName());
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            rc = PrepareStatements();
        }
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
        if (const int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr); rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

void PreferenceStore::Disconnect() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_, &keys_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void PreferenceStore::WarnOnce(std::string_view key, const std::string& text) {
    if (warned_.insert(std::string(key)).second) Log::Warning(text);
}

bool PreferenceStore::Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return true;
    Log::Error("Preference store: could not " + std::string(what) + (key.empty() ? "" : " " + Quoted(key)) + " (" +
               sqlite3_errmsg(db_) + ")");
    return false;
}

std::optional<PreferenceStore::Row> PreferenceStore::Read(std::string_view key) {
    if (!select_) return std::nullopt;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Row> row;
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const int kind = sqlite3_column_int(select_, 0);
        const int type = sqlite3_column_type(select_, 1);
        Row r{};
        r.kind = PrefKind::Int;
        r.valueMatchesKind = kind >= 1 && kind <= 3;
        if (r.valueMatchesKind) r.kind = static_cast<PrefKind>(kind);
        switch (r.kind) {
            case PrefKind::Int:
                r.integer = sqlite3_column_int64(select_, 1);
                r.valueMatchesKind = r.valueMatchesKind && type == SQLITE_INTEGER &&
                                     r.integer >= std::numeric_limits<int32_t>::min() &&
                                     r.integer <= std::numeric_limits<int32_t>::max();
                break;
            case PrefKind::Float:
                r.real = sqlite3_column_double(select_, 1);
                r.valueMatchesKind = r.valueMatchesKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER);
                break;
            case PrefKind::String: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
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

bool PreferenceStore::Write(std::string_view key, PrefKind kind, const std::function<int(sqlite3_stmt*)>& bindValue) {
    if (!upsert_ || readOnly_) return false;
    if (const auto old = Read(key); old && old->valueMatchesKind && old->kind != kind) {
        WarnOnce(key, "Preference key " + Quoted(key) + " held a " + PrefKindName(old->kind) + ", now written as a " +
                          PrefKindName(kind));
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    bindValue(upsert_);
    return Run(upsert_, "write", key);
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    return Write(key, PrefKind::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite keeps NaN as NULL, so it could never be read back.
        Log::Warning("Preference key " + Quoted(key) + ": not a number, not stored");
        return false;
    }
    return Write(key, PrefKind::Float,
                 [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, PrefKind::String, [value](sqlite3_stmt* s) {
        return sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool PreferenceStore::HasKey(std::string_view key) { return Read(key).has_value(); }

std::optional<PrefKind> PreferenceStore::KindOf(std::string_view key) {
    const auto row = Read(key);
    if (!row || !row->valueMatchesKind) return std::nullopt;
    return row->kind;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    if (!delete_ || readOnly_) return false;
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Run(delete_, "delete", key);
}

bool PreferenceStore::DeleteAll() {
    if (!deleteAll_ || readOnly_) return false;
    warned_.clear();
    return Run(deleteAll_, "delete every key", {});
}

std::vector<std::string> PreferenceStore::Keys() {
    std::vector<std::string> keys;
    if (!keys_) return keys;
    while (sqlite3_step(keys_) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
        keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
    }
    sqlite3_reset(keys_);
    return keys;
}

bool PreferenceStore::Exec(const char* sql, std::string_view what) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error("Preference store: could not " + std::string(what) + " (" + sqlite3_errmsg(db_) + ")");
    return false;
}

bool PreferenceStore::BeginGroup() {
    if (groupDepth_++ > 0) return groupOpen_;
    // IMMEDIATE takes the write lock now, so the commit at the end cannot be refused for it.
    groupOpen_ = db_ && !readOnly_ && Exec("BEGIN IMMEDIATE", "start a group of writes");
    return groupOpen_;
}

bool PreferenceStore::EndGroup() {
    if (groupDepth_ == 0) return false;
    if (--groupDepth_ > 0) return true;  // an inner group: the outermost one commits
    if (!groupOpen_) return false;      // its writes were committed one by one, if at all
    groupOpen_ = false;
    if (Exec("COMMIT", "commit a group of writes")) return true;
    Exec("ROLLBACK", "undo a group of writes");
    return false;
}

bool PreferenceStore::CheckIntegrity() {
    if (!db_) return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    return ok;
}

}  // namespace hf
