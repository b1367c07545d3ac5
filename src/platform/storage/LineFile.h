#pragma once
// A text file written one line at a time, for logs a run streams out as it goes (the match
// event log). Open creates or empties the file; every Write goes straight to the file with one
// system call, so a crash loses nothing already written. Nothing here throws or logs: failures
// come back with a readable reason and the caller decides what to log. Main thread only.
#include <string>
#include <string_view>

namespace hf {

class LineFile {
public:
    LineFile() = default;
    ~LineFile() { Close(); }
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates or empties `path` (its folder must exist). False with the reason in `error`.
    bool Open(const std::string& path, std::string* error = nullptr);
    // Appends `text` as it is (the caller ends its lines). False once a write failed; the file
    // then stays closed for the rest of the run, so a full disk costs one failure, not one a line.
    bool Write(std::string_view text, std::string* error = nullptr);
    void Close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace hf
