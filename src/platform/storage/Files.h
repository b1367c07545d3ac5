#pragma once
// Whole-file text access in the data folder (or anywhere: paths are full paths, usually
// Application::persistentDataPath() + "/name.json"). Nothing here throws or logs; failures come
// back to the caller with a readable reason, and the caller decides what to log.
#include <optional>
#include <string>
#include <string_view>

namespace hf {

class Files {
public:
    // True when `path` names an existing regular file.
    static bool Exists(const std::string& path);
    // The whole file, or nothing (with the reason in `error`) when it cannot be read.
    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr);
    // Replaces the file atomically: the text goes to "<path>.tmp", is flushed to the disk, and is
    // renamed over `path`, then the folder is synced. A crash at any point leaves either the old
    // or the new content, never a mix. The folder must exist.
    static bool WriteAllText(const std::string& path, std::string_view text, std::string* error = nullptr);
    // Removes the file. True when it is gone afterwards (also when it never existed).
    static bool Delete(const std::string& path, std::string* error = nullptr);
    // Moves a damaged file out of the way as "<path>.broken-YYYYMMDD-HHMMSS" (with "-2", "-3"...
    // when that name is taken), so nothing is lost and a fresh file can start. The new path, or
    // nothing (with the reason) when it could not be moved.
    static std::optional<std::string> SetAside(const std::string& path, std::string* error = nullptr);
    // Creates the folder and its parents. True when it exists afterwards.
    static bool CreateDirectories(const std::string& path, std::string* error = nullptr);

    // The data folder used when none is given: $XDG_DATA_HOME/herofront when that is an absolute
    // path, else <home>/.local/share/herofront. The arguments are the two variables (null when
    // unset); `home` falls back to the password database.
    static std::string DefaultDataDirectory(const char* xdgDataHome, const char* home);
    // Same, from this process's environment.
    static std::string DefaultDataDirectory();
};

}  // namespace hf
