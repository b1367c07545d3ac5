#pragma once
// Start-up and shut-down of everything the game keeps between runs: picks the data folder,
// creates it, and opens the preference store in it.
#include <string>

namespace hf {

class Storage {
public:
    static constexpr const char* kStoreFileName = "prefs.db";

    // Uses `dataDir`, or the default folder when it is empty (Files::DefaultDataDirectory), as
    // Application::persistentDataPath(), creates it and opens the preference store in it. Call
    // before the first scene loads. False when the store could only be opened in memory (logged).
    static bool Start(const std::string& dataDir);
    // Closes the store; safe to call twice.
    static void Stop();
    // The store file of a data folder.
    static std::string StoreFile(const std::string& dataDir);
};

}  // namespace hf
