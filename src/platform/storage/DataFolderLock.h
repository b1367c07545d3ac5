#pragma once
// One game per data folder: an exclusive lock on "<folder>/game.lock", held from Acquire until
// the object is destroyed (the life of the process, through Storage). The lock belongs to the
// open file, so the system lets it go when the process ends in any way, a kill included.
#include <memory>
#include <string>

namespace hf {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "game.lock";

    enum class Result { Held, InUse, Unavailable };

    // Held: the lock is ours. InUse: another process holds it. Unavailable: the lock file can
    // neither be made nor opened (a folder that only reads); nothing can be written there then.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, Result& result);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace hf
