#pragma once
// The executable's logic, kept out of main() so tests can run it in-process.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hf {

struct AppOptions {
    bool headless = false;
    std::string scene;  // empty: the default start scene
    std::optional<double> seconds;
    std::optional<long long> frames;
    uint64_t seed = 0;
    std::string dataDir;     // empty: the default data folder
    std::string contentDir;  // empty: the content folder of the build
    double fixedDt = 1.0 / 60.0;
    bool listScenes = false;
};

// Parses the command line. Returns an exit code when the program should stop right away
// (0 after --help, 2 after a bad value), nothing when it should run.
std::optional<int> ParseAppOptions(int argc, const char* const* argv, AppOptions& out);

// Frames a headless run takes: --frames, else --seconds at the fixed frame time, else 60 s.
long long HeadlessFrameCount(const AppOptions& options);

// Runs the program; returns the process exit code.
int RunApp(int argc, const char* const* argv);

}  // namespace hf
