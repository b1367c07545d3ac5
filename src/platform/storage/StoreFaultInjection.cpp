/*
 * Registers a SQLite VFS that forwards file calls to the default one, but can end the process
 * before a chosen write or sync, or act as a full disk. Installed() sets it up on first use when
 * the environment names a point; ExitAt() and SetDiskFull() set it up later if that has not
 * happened. VfsName() is what connects a store to it, so a connection opened under the default VFS
 * stays unaffected. The counter and both switches are process-wide, shared by every file opened
 * through the layer.
 */
#include "platform/storage/StoreFaultInjection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace hf {
namespace {

constexpr const char* kVfsName = "herofront-faults";

std::atomic<int64_t> gSeen{0};
// 0 never matches, because the first point counted is 1: with only the disk-full switch in use,
// points are counted but nothing exits.
int64_t gExitAt = 0;
std::atomic<bool> gDiskFull{false};
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs{};
sqlite3_io_methods gMethods{};

// Our file wraps the real one, which lives right behind it in the same allocation.
struct FaultFile {
    // Must stay the first member: SQLite passes a pointer to it, and Real() casts that back to
    // FaultFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

// One more write or sync is about to happen: stop here if it is the chosen one.
void Point() {
    // With gExitAt at 3, two points go through and the third never reaches the real file. _exit
    // runs no destructors or exit handlers, so no store gets closed on the way out.
    if (++gSeen == gExitAt) ::_exit(StoreFaultInjection::kExitCode);
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), buf, n, at); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    Point();
    if (gDiskFull) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_int64 now = 0;
    // Only growth is refused: on a 4096-byte file, a size of 8192 gives SQLITE_FULL while 0 goes
    // through.
    if (gDiskFull && Real(f)->pMethods->xFileSize(Real(f), &now) == SQLITE_OK && size > now) return SQLITE_FULL;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    Point();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // A full disk cannot grow the shared-memory file: only what is already there maps.
    if (gDiskFull && extend) {
        const int rc = Real(f)->pMethods->xShmMap(Real(f), page, size, 0, out);
        // Without extend, a missing region comes back as SQLITE_OK with a null pointer; a caller
        // that asked to extend expects memory, so that becomes an error.
        return rc == SQLITE_OK && !*out ? SQLITE_IOERR_SHMSIZE : rc;
    }
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
// No memory-mapped reads: every page goes through xRead, and every change through xWrite.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultFile*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    const int rc = gReal->xOpen(gReal, name, ours->real, flags, outFlags);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null when the real
    // open left it null.
    ours->base.pMethods = ours->real->pMethods ? &gMethods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // A delete counts as a point only when it must also sync the directory.
    if (syncDir) Point();
    return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return gReal->xFullPathname(gReal, name, n, out); }

bool Install() {
    gReal = sqlite3_vfs_find(nullptr);
    if (!gReal) return false;
    gMethods = sqlite3_io_methods{3,    Close, Read,      Write,      Truncate, Sync,    FileSize,
                                  Lock, Unlock, CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
                                  ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};
    // The copy keeps the real VFS's other methods and its pAppData; only what is replaced below
    // differs.
    gVfs = *gReal;
    gVfs.zName = kVfsName;
    gVfs.pNext = nullptr;
    // SQLite allocates this many bytes per file, which makes room for the real file that Open()
    // places behind ours.
    gVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + gReal->szOsFile;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    // The 0 keeps the default VFS as it is: only connections that name this one use it.
    return sqlite3_vfs_register(&gVfs, 0) == SQLITE_OK;
}

}  // namespace

std::optional<int64_t> StoreFaultInjection::ParsePoint(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    // "12x" stops at the x, "0" and "-3" are below 1, and an overflowing number sets errno; each
    // gives nothing.
    if (errno != 0 || *end != '\0' || n < 1) return std::nullopt;
    return n;
}

namespace {
bool& Installed() {
    static bool installed = [] {
        const auto point = StoreFaultInjection::ParsePoint(std::getenv(StoreFaultInjection::kVariable));
        if (!point) return false;
        gExitAt = *point;
        return Install();
    }();
    return installed;
}
}  // namespace

const char* StoreFaultInjection::VfsName() { return Installed() ? kVfsName : nullptr; }

void StoreFaultInjection::ExitAt(int64_t point) {
    // Calling Installed() first gets the environment read out of the way, so it cannot later
    // overwrite the point set here.
    bool& installed = Installed();
    if (!installed) installed = Install();
    gExitAt = point;
    gSeen = 0;
}

int64_t StoreFaultInjection::pointsSeen() { return gSeen.load(); }

void StoreFaultInjection::SetDiskFull(bool full) {
    bool& installed = Installed();
    if (!installed) installed = Install();
    gDiskFull = full;
}

}  // namespace hf
