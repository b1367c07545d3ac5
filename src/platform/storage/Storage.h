#pragma once
// Start-up and shut-down of everything the game keeps between runs: picks the data folder,
// creates it, takes the folder's lock (one game per data folder, DataFolderLock), removes the
// "*.json.tmp" files a cut-short write left, and opens the preference store in it.
#include <cstddef>
#include <string>

namespace hf {

class Storage {
public:
    static constexpr const char* kStoreFileName = "prefs.db";

    // Uses `dataDir`, or the default folder when it is empty (Files::DefaultDataDirectory), as
    // Application::persistentDataPath(), creates it and opens the preference store in it. Call
    // before the first scene loads. False when the store could only be opened in memory (logged).
    static bool Start(const std::string& dataDir);

    enum class Status {
        OnDisk,      // the store is open in the folder
        ReadOnly,    // the folder only reads: stored values are used, nothing is saved
        InMemory,    // no usable folder or file: kept in memory for the run (logged)
        FolderInUse  // another running game holds the folder's lock: nothing was opened
    };
    // Start with the outcome told apart. FolderInUse opens no store.
    static Status Open(const std::string& dataDir);
    // Waits for the store's background writes (PreferenceStore::Settle) and returns the writes
    // it does not hold: a run that ends with some lost its progress and says so. 0 when no store
    // is open.
    static size_t Settle();
    // Closes the store; safe to call twice.
    static void Stop();
    // The store file of a data folder.
    static std::string StoreFile(const std::string& dataDir);
};

}  // namespace hf
