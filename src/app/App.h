#pragma once
#include <functional>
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
    // Windowed runs: render --frames frames and write the last one to this PNG, then exit.
    std::string screenshot;
    // The mouse plays a touch pointer (finger 0), so touch controls can be tried on a desktop.
    bool touch = false;
    std::optional<int> quality;  // 0..2; else the stored or default level
    // Windowed runs: the window's size in screen points, and whether it opens full screen
    // (the desktop's resolution; the window size is what it returns to).
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullScreen = false;
    // The demo autopilot plays the local hero through scripted input.
    bool autoplay = false;
    // The autopilot's hand: "novice", "average" or "expert".
    std::string autoplaySkill = "average";
    // Stored as "difficulty" before the first scene: "easy", "normal" or "hard".
    std::optional<std::string> difficulty;
    // Stored as "hero" before the first scene, so the match loads that hero.
    std::optional<int> hero;
    // The match event log, one JSON object a line; empty: none written (still counted and hashed).
    std::string events;
    // Bots every match asks for, over its map's and scene's own count.
    std::optional<int> bots;
    // Times the built-in profiler's scopes and prints the costliest at the end of the run.
    bool profile = false;
    // A front-end script (InputScript) played through scripted input.
    std::string script;
};

// Parses the command line. Returns an exit code when the program should stop right away
// (0 after --help, 2 after a bad value), nothing when it should run.
std::optional<int> ParseAppOptions(int argc, const char* const* argv, AppOptions& out);

// Reads "WxH" (for example "1280x720") into a size; false unless both are whole numbers from
// 1 to 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Frames a headless run takes: --frames, else --seconds at the fixed frame time, else 60 s.
long long HeadlessFrameCount(const AppOptions& options);

// The windowed loop: wall-clock frame times (paced to vertical sync or the target frame
// rate), until the window closes, the game quits, --frames or --seconds run out. With
// --screenshot it steps at the fixed frame time without pacing, so the picture is
// reproducible, and returns 1 when the PNG could not be written.
class Engine;
class Window;
// `finished` (if set) hears the frames run and the wall milliseconds when the run ends.
int RunWindowed(Engine& engine, const AppOptions& options, Window& window,
                std::function<void(long long frames, long long wallMs)> finished = {});

// Runs the program; returns the process exit code.
int RunApp(int argc, const char* const* argv);

}  // namespace hf
