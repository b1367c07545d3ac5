#pragma once
// Fault switches for the preference store, for tests. The crash switch: when the environment
// names a number in HEROFRONT_STORE_EXIT_AT, the store's files go through a thin SQLite file layer
// that counts every write and every disk sync (of the database, its log and its journal, from
// the moment the process opens the store) and ends the process with _exit(kExitCode) just
// before the one with that number, the way a kill at that instant would. Unset, empty or not a
// positive number: the store uses SQLite's own file layer and nothing is counted.
#include <cstdint>
#include <optional>

namespace hf {

class StoreFaultInjection {
public:
    static constexpr const char* kVariable = "HEROFRONT_STORE_EXIT_AT";
    // Exit code of a process stopped by the switch, so tests tell it from a real failure.
    static constexpr int kExitCode = 86;

    // The file layer name to open the store with, or null for SQLite's default. Reads the
    // environment once, on first use.
    static const char* VfsName();

    // The point number from the variable's text; nothing when it is not a positive number.
    static std::optional<int64_t> ParsePoint(const char* text);

    // The same switch set from code, for a forked test child: stores opened from now on count
    // from 0 and stop the process at point `point`. Call before opening the store.
    static void ExitAt(int64_t point);

    // Writes and syncs counted so far.
    static int64_t pointsSeen();

    // A full disk, switched from code: while on, every write to the store's files fails as the
    // disk would (SQLITE_FULL), files do not grow, and a shared-memory index cannot be made
    // bigger than it is. Stores opened after the first call go through the switch.
    static void SetDiskFull(bool full);
};

}  // namespace hf
