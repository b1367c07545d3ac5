/*
 * Turns an flock on an open descriptor into an object: Acquire opens and locks the file, and the
 * returned owner keeps the descriptor until it is destroyed.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace hf {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, Result& result) {
    const std::string file = folder + "/" + kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // flock needs no write access
    if (fd < 0) {
        result = Result::Unavailable;
        return nullptr;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // The lock belongs to this one open, so a second Acquire in the same process also gets
        // InUse.
        result = errno == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
        ::close(fd);
        return nullptr;
    }
    result = Result::Held;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing releases the lock but leaves the file on disk, so its presence alone does not mean the
// folder is in use.
DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace hf
