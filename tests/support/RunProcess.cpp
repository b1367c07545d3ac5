/*
 * Runs the game through the shell in a throwaway directory, captures both output streams in files
 * there, and reads them back before deleting everything.
 */
#include "support/RunProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hf::testing {

namespace {
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

ProcessResult RunGame(const std::string& args) {
    char dir[] = "/tmp/herofront-run-XXXXXX";
    ProcessResult r;
    // On failure the caller gets the default exit code of -1 and empty output.
    if (!mkdtemp(dir)) return r;
    const std::string out = std::string(dir) + "/out";
    const std::string err = std::string(dir) + "/err";
    // A private data folder per run, so tests never touch the user's saved game.
    const std::string cmd = "XDG_DATA_HOME=" + std::string(dir) + "/data " + std::string(HEROFRONT_BINARY) + " " + args +
                            " >" + out + " 2>" + err + " </dev/null";
    const int status = std::system(cmd.c_str());
    // -1 also covers a shell that could not start or was killed by a signal.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing.
    std::filesystem::remove_all(dir, ec);
    return r;
}

std::string LastLine(const std::string& text) {
    size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return {};
    // For "a\nb\n", end is 2 and the newline found is at 1, giving "b".
    size_t start = text.rfind('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    return text.substr(start, end - start + 1);
}

}  // namespace hf::testing
