/*
 * Picks the content folder by stepping up from the executable's own path, with the build's folder
 * as the fallback.
 */
#include "app/ContentLocation.h"

#include <filesystem>

namespace hf {

namespace fs = std::filesystem;

std::string FindContentDir(const std::string& executable, const std::string& buildContentDir) {
    if (!executable.empty()) {
        std::error_code ec;
        // Two parents up drop the file name and its folder: /opt/bin/game looks in
        // /opt/share/herofront/content.
        const fs::path installed = fs::path(executable).parent_path().parent_path() / "share" / "herofront" / "content";
        if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
    }
    return buildContentDir;
}

std::string ExecutablePath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace hf
