/*
 * Reads, replaces, deletes and renames whole files, and works out where the data folder lies. A
 * write goes to a temporary file that is synced and then renamed over the target, so a failure
 * part-way leaves the old text in place. Successful writes and deletes finish with
 * PersistSync::Request. Failures come back as false or nullopt, with a reason if the caller passed
 * a string for it.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/storage/PersistSync.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Reads errno, so call it straight after the failing call, before another one can change it.
std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked: if 4 of 10 go out, the next turn starts at byte 4 with 6
// left. A call interrupted by a signal is simply repeated.
bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::string& path) {
    // A bare file name has an empty parent, which stands for the current folder.
    const fs::path parent = fs::path(path).parent_path();
    const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        Fail(error, "no file " + path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, Errno("cannot open", path));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, so it returns an empty string rather
    // than an error.
    if (in.bad()) {
        Fail(error, "cannot read " + path);
        return std::nullopt;
    }
    return std::move(text).str();
}

bool Files::WriteAllText(const std::string& path, std::string_view text, std::string* error) {
    // The temporary file sits in the target's folder, because rename cannot cross file systems.
    // O_TRUNC clears one left by an earlier run.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, Errno("cannot create", temp));
    // The data must reach the disk before the rename, or a power loss could leave the final name
    // on incomplete content.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        // The reason is built before close and unlink, which may overwrite errno.
        const std::string why = Errno("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, why);
    }
    if (::close(fd) != 0) {
        const std::string why = Errno("cannot close", temp);
        ::unlink(temp.c_str());
        return Fail(error, why);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = Errno("cannot replace", path);
        ::unlink(temp.c_str());
        return Fail(error, why);
    }
    SyncFolder(path);
    PersistSync::Request();
    return true;
}

bool Files::Delete(const std::string& path, std::string* error) {
    std::error_code ec;
    // fs::remove would also delete an empty folder, so folders are refused first. A file that is
    // already gone gives no error and counts as deleted.
    if (fs::is_directory(path, ec)) return Fail(error, "cannot delete " + path + ": it is a folder");
    fs::remove(path, ec);
    if (ec) return Fail(error, "cannot delete " + path + ": " + ec.message());
    PersistSync::Request();
    return true;
}

bool Files::CreateDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code statError;  // a name too long for the system must not throw
    // What counts is whether the folder is there afterwards, whatever create_directories reported.
    if (fs::is_directory(path, statError)) return true;
    if (!ec) ec = statError;
    return Fail(error, "cannot create folder " + path + (ec ? ": " + ec.message() : ""));
}

std::string Files::DefaultDataDirectory(const char* xdgDataHome, const char* home) {
    // Relative values are invalid by the XDG rules and are ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "herofront").string();
    // HOME comes next, then the user's passwd entry, then the current folder. With HOME=/home/a
    // the result is /home/a/.local/share/herofront.
    std::string base = home && home[0] != '\0' ? home : "";
    if (base.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) base = pw->pw_dir;
    }
    if (base.empty()) base = ".";
    return (fs::path(base) / ".local" / "share" / "herofront").string();
}

std::string Files::DefaultDataDirectory() {
    return DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace hf

namespace hf {

std::optional<std::string> Files::SetAside(const std::string& path, std::string* error) {
    namespace fs = std::filesystem;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    std::string target = path + ".broken-" + stamp;
    // rename would silently replace an existing target, so a second file set aside within the same
    // second gets "-2", the next "-3".
    for (int n = 2; fs::exists(target, ec); ++n) target = path + ".broken-" + stamp + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        if (error) *error = path + ": " + ec.message();
        return std::nullopt;
    }
    return target;
}

}  // namespace hf
