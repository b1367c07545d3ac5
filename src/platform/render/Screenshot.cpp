/*
 * Keeps a process-wide list of requested picture paths and writes finished pictures as PNG files.
 * Capture only adds a path; drawing and writing happen later, when TakePending hands over the
 * whole list and WritePng is called with the pixels. A request without a path gets its timestamped
 * name at Capture, not at writing.
 */
#include "platform/render/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"

namespace hf {
namespace {

std::vector<std::string>& Pending() {
    static std::vector<std::string> pending;
    return pending;
}

}  // namespace

void Screenshot::Capture(std::string path) {
    if (path.empty()) path = NextDefaultPath();
    Pending().push_back(std::move(path));
}

std::string Screenshot::NextDefaultPath() { return NextDefaultPath(std::time(nullptr)); }

std::string Screenshot::NextDefaultPath(std::time_t now) {
    namespace fs = std::filesystem;
    const std::string& data = Application::persistentDataPath();
    const fs::path folder = data.empty() ? fs::path(".") : fs::path(data) / "screenshots";
    // Local time, as the player reads it; a second picture in the same second gets a suffix.
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::string name = "screenshot-" + std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        // On a file system error exists returns false, so the loop ends with this name instead of
        // throwing.
        if (!fs::exists(folder / name, ec)) return (folder / name).string();
    }
}

int Screenshot::pendingCount() { return static_cast<int>(Pending().size()); }

std::vector<std::string> Screenshot::TakePending() {
    std::vector<std::string> out;
    // The swap leaves the shared list empty, so each request is handed out once.
    out.swap(Pending());
    return out;
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Widened before multiplying, so a large picture cannot overflow int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Screenshot could not be written: " + path + " (no picture)");
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent to create. A failure here is not reported by itself: the
    // write below then fails and logs.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Screenshot could not be written: " + path);
        return false;
    }
    Log::Info("Screenshot written: " + path);
    return true;
}

}  // namespace hf
