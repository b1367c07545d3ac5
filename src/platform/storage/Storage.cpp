#include "platform/storage/Storage.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

std::string Storage::StoreFile(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / kStoreFileName).string();
}

bool Storage::Start(const std::string& dataDir) {
    std::string dir = dataDir.empty() ? Files::DefaultDataDirectory() : dataDir;
    std::error_code ec;
    if (const auto absolute = std::filesystem::absolute(dir, ec); !ec) dir = absolute.lexically_normal().string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();  // callers append "/name"
    Application::SetPersistentDataPath(dir);

    std::string error;
    if (!Files::CreateDirectories(dir, &error)) {
        Log::Error("Data folder unusable (" + error + "): keeping preferences in memory for this run");
        PlayerPrefs::UseMemoryStore();
        return false;
    }
    return PlayerPrefs::Open(StoreFile(dir));
}

void Storage::Stop() { PlayerPrefs::Close(); }

}  // namespace hf
