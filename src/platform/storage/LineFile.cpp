/*
 * Passes text straight to one file descriptor with no buffer of its own, so nothing waits in this
 * class between calls. Open must succeed before Write can work; a failed write closes the
 * descriptor, and later writes are refused until Open runs again.
 */
#include "platform/storage/LineFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hf {

bool LineFile::Open(const std::string& path, std::string* error) {
    Close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    fd_ = fd;
    path_ = path;
    return true;
}

bool LineFile::Write(std::string_view text, std::string* error) {
    if (fd_ < 0) {
        if (error) *error = "no file is open";
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    // The kernel may take only part of the text: with 10 bytes left and 4 accepted, p moves on by
    // 4 and 6 remain.
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = "cannot write " + path_ + ": " + std::strerror(errno);
            Close();
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void LineFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace hf
