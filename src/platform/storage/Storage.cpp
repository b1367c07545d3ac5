#include "platform/storage/Storage.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

std::string Storage::StoreFile(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / kStoreFileName).string();
}

namespace {
// Files::WriteAllText writes "<name>.tmp" and renames it over the file: one still there was cut
// short (a kill, a full disk) and the file it was for holds its old content. With the folder's
// lock held no other game can be writing one.
void RemoveCutShortWrites(const std::string& dir) {
    std::error_code ec;
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 9 && name.ends_with(".json.tmp") && entry.is_regular_file(ec)) leftovers.push_back(entry.path());
    }
    for (const auto& path : leftovers) {
        std::string error;
        if (Files::Delete(path.string(), &error)) {
            Log::Info("Removed " + path.string() + ", left by a write that was cut short");
        } else {
            Log::Warning("Could not remove " + path.string() + " (" + error + ")");
        }
    }
}

std::unique_ptr<DataFolderLock>& HeldLock() {
    static std::unique_ptr<DataFolderLock> lock;
    return lock;
}
}  // namespace

bool Storage::Start(const std::string& dataDir) {
    const Status status = Open(dataDir);
    return status == Status::OnDisk || status == Status::ReadOnly;
}

Storage::Status Storage::Open(const std::string& dataDir) {
    Stop();
    std::string dir = dataDir.empty() ? Files::DefaultDataDirectory() : dataDir;
    std::error_code ec;
    if (const auto absolute = std::filesystem::absolute(dir, ec); !ec) dir = absolute.lexically_normal().string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();  // callers append "/name"
    Application::SetPersistentDataPath(dir);

    std::string error;
    if (!Files::CreateDirectories(dir, &error)) {
        Log::Error("Data folder unusable (" + error + "): keeping preferences in memory for this run");
        PlayerPrefs::UseMemoryStore();
        return Status::InMemory;
    }
    DataFolderLock::Result lock;
    HeldLock() = DataFolderLock::Acquire(dir, lock);
    if (lock == DataFolderLock::Result::InUse) return Status::FolderInUse;
    if (lock == DataFolderLock::Result::Held) RemoveCutShortWrites(dir);
    if (!PlayerPrefs::Open(StoreFile(dir))) return Status::InMemory;
    return PlayerPrefs::store().readOnly() ? Status::ReadOnly : Status::OnDisk;
}

size_t Storage::Settle() { return PlayerPrefs::isOpen() ? PlayerPrefs::store().Settle() : 0; }

void Storage::Stop() {
    PlayerPrefs::Close();
    HeldLock().reset();  // after the store: its last writes are done
}

}  // namespace hf
