#include "app/App.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <unistd.h>

#include "app/ContentLocation.h"
#include "app/HeadlessSummary.h"
#include "app/ProgressLine.h"
#include "app/Services.h"
#include "game/progression/EconomyCharts.h"
#include "game/settings/KeyBindingPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Profiler.h"
#include "platform/core/RunSummary.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/storage/Storage.h"
#include "platform/window/Window.h"
#include "scenes/GameContent.h"
#include "scenes/MatchScene.h"
#include "scenes/Scenes.h"

namespace hf {

namespace {
constexpr double kDefaultHeadlessSeconds = 60.0;
constexpr int kExitUsage = 2;
constexpr size_t kProfileLines = 14;

// The intro once the front end exists; until then straight into a team deathmatch.
std::string DefaultScene(const SceneManager& scenes) {
    for (const char* name : {"intro", "tdm", "sandbox"}) {
        if (scenes.Has(name)) return name;
    }
    return "empty";
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}
}  // namespace

std::optional<int> ParseAppOptions(int argc, const char* const* argv, AppOptions& out) {
    CLI::App app{"Herofront: a first-person hero shooter against bots", "herofront"};
    app.add_flag("--headless", out.headless, "Run without window or sound at a fixed frame time and print a summary");
    app.add_option("--scene", out.scene, "Scene to start in (see --list-scenes)");
    app.add_option("--seconds", out.seconds, "Game seconds a run lasts")->check(CLI::PositiveNumber);
    app.add_option("--frames", out.frames, "Frames a run lasts (wins over --seconds)")->check(CLI::PositiveNumber);
    app.add_option("--seed", out.seed, "Seed of the random generator");
    app.add_option("--data-dir", out.dataDir, "Folder of the preference store and data files");
    app.add_option("--content-dir", out.contentDir, "Folder of the content files (default: the build's content/)");
    app.add_option("--fixed-dt", out.fixedDt, "Frame time of a headless run in seconds")
        ->check(CLI::Range(1e-4, 1.0));
    app.add_flag("--list-scenes", out.listScenes, "Print the registered scene names, one a line");
    app.add_option("--screenshot", out.screenshot, "Render --frames frames (default 1) in the window and write the last to this PNG");
    CLI::Option* touch = app.add_flag("--touch", out.touch, "Let the mouse play a touch pointer (finger 0)");
    // The autopilot plays with keyboard and mouse, which touch play ignores.
    app.add_flag("--autoplay", out.autoplay, "Let the demo autopilot play the local hero (keyboard and mouse)")
        ->excludes(touch);
    app.add_option("--bots", out.bots, "Bots a match asks for (default: the map's own count, else 10)")
        ->check(CLI::Range(1, 1000));
    app.add_flag("--profile", out.profile, "Print the costliest profiler scopes (standard error) at the end of the run");
    app.add_option("--quality", out.quality, "Quality level: 0 low, 1 medium, 2 high")->check(CLI::Range(0, 2));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "herofront: " << e.what() << "\n" << "Run with --help for the options.\n";
        return kExitUsage;
    }
    return std::nullopt;
}

long long HeadlessFrameCount(const AppOptions& options) {
    if (options.frames) return *options.frames;
    const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    return std::max(1LL, std::llround(seconds / options.fixedDt));
}

static int RunHeadless(Engine& engine, const AppOptions& options, const std::string& scene) {
    const auto wallStart = std::chrono::steady_clock::now();
    const long long frames = HeadlessFrameCount(options);
    long long run = 0;
    // Progress on a terminal only: logs and tests read standard error as plain log lines.
    const bool progress = isatty(STDERR_FILENO) != 0;
    for (; run < frames && !engine.quitRequested(); ++run) {
        const double before = Time::timeAsDouble();
        engine.Step(options.fixedDt);
        if (progress && ProgressLine::Due(before, Time::timeAsDouble())) {
            std::cerr << ProgressLine::Format(Time::timeAsDouble(), RunSummary::Fields()) << std::endl;
        }
    }
    const auto wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallStart).count();

    SummaryBase base;
    base.scene = engine.activeScene() ? engine.activeScene()->name() : scene;
    base.startScene = scene;
    base.seed = options.seed;
    base.frames = run;
    base.seconds = Time::timeAsDouble();
    base.wallMs = wallMs;
    base.logErrors = Log::ErrorCount();
    std::fflush(stderr);
    std::cout << FormatSummary(base, RunSummary::Fields()) << std::endl;
    return 0;
}

int RunApp(int argc, const char* const* argv) {
    AppOptions options;
    if (auto code = ParseAppOptions(argc, argv, options)) return *code;

    Log::ResetCounts();
    RunSummary::Clear();
    // Declared before the engine, so the store closes after the last scene is gone.
    struct CloseStorage {
        ~CloseStorage() { Storage::Stop(); }
    } closeStorage;
    EngineConfig config;
    config.seed = options.seed;
    config.fixedDeltaTime = 1.0 / 60.0;
    // Declared before the engine so the GL context outlives the renderer the engine owns.
    std::unique_ptr<Window> window;
    Engine engine(config);
    Application::SetHeadless(true);
    RegisterScenes(engine.scenes());

    if (options.listScenes) {
        for (const auto& name : engine.scenes().Names()) std::cout << name << "\n";
        return 0;
    }
    const std::string scene = options.scene.empty() ? DefaultScene(engine.scenes()) : options.scene;
    if (!engine.scenes().Has(scene)) {
        std::cerr << "herofront: unknown scene '" << scene << "'. Registered scenes: "
                  << JoinNames(engine.scenes().Names()) << "\n";
        return kExitUsage;
    }
    const std::string contentDir =
        options.contentDir.empty() ? FindContentDir(ExecutablePath(), HEROFRONT_CONTENT_DIR) : options.contentDir;
    Log::Info("Content from " + contentDir);
    if (std::string error; !GameContent::Load(contentDir, error)) {
        std::cerr << "herofront: bad content: " << error << "\n";
        return 1;
    }
    if (!options.headless) {
        std::string error;
        window = Window::Open(WindowSettings{}, error);
        if (!window) Log::Info("No display could be opened (" + error + "): running headless");
    }
    Storage::Start(options.dataDir);
    KeyBindingPrefs::Load();
    Application::SetHeadless(!window);
    AddServices(engine, options);
    MatchScene::OverrideBotCount(options.bots);
    if (options.quality) QualitySettings::SetQualityLevel(*options.quality);
    Profiler::SetEnabled(options.profile);
    Profiler::Reset();
    // Printed when the run returns, whichever way it ends.
    struct PrintProfile {
        bool on;
        ~PrintProfile() {
            if (on) std::cerr << Profiler::Report(kProfileLines) << std::flush;
        }
    } printProfile{options.profile};
    engine.scenes().LoadNow(scene);
    if (window) return RunWindowed(engine, options, *window);
    if (!options.screenshot.empty()) {
        Log::Error("Screenshot needs a window: " + options.screenshot + " was not written");
        RunHeadless(engine, options, scene);
        return 1;
    }
    return RunHeadless(engine, options, scene);
}

}  // namespace hf
