#include "app/App.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <unistd.h>

#include "app/ContentLocation.h"
#include "app/HeadlessSummary.h"
#include "app/MatchWallClock.h"
#include "app/OptionChecks.h"
#include "game/bots/BotDifficulty.h"
#include "app/ProgressLine.h"
#include "app/script/InputScript.h"
#include "app/Services.h"
#include "game/audio/GameSounds.h"
#include "game/match/MatchEvents.h"
#include "game/match/MatchSummary.h"
#include "game/progression/EconomyCharts.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "game/settings/KeyBindingPrefs.h"
#include "game/settings/QualityManager.h"
#include "game/settings/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Profiler.h"
#include "platform/core/RunSummary.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/SoftwareRasterizer.h"
#include "platform/window/Window.h"
#include "scenes/GameContent.h"
#include "scenes/match/MatchScene.h"
#include "scenes/Scenes.h"
#include "scenes/front/SettingsScreen.h"

namespace hf {

namespace {
constexpr double kDefaultHeadlessSeconds = 60.0;
constexpr int kExitUsage = 2;
// The run played but the store does not hold all it was told to save.
constexpr int kExitUnsaved = 3;
// Limits of the run options: a run of up to about eleven days of game time, frame times from a
// tenth of a millisecond to a second; beyond them the frame count no longer fits a counter.
constexpr double kMinSeconds = 0.001;
constexpr double kMaxSeconds = 1'000'000.0;
constexpr long double kMaxFrames = 1'000'000'000'000.0L;
constexpr double kMinFixedDt = 1e-4;
constexpr double kMaxFixedDt = 1.0;
constexpr size_t kProfileLines = 14;

// The intro once the front end exists; until then straight into a team deathmatch.
std::string DefaultScene(const SceneManager& scenes) {
    for (const char* name : {"intro", "tdm", "sandbox"}) {
        if (scenes.Has(name)) return name;
    }
    return "empty";
}

// A log asked for that cannot be written stops the run before it starts: a run whose log is
// missing at the end would look like a run that logged nothing.
bool OpenEventLog(const std::string& path) {
    MatchEvents::Reset();
    std::string error;
    if (path.empty() || MatchEvents::Open(path, error)) return true;
    std::cerr << "herofront: --events: cannot write " << path << ": " << error << "\n";
    return false;
}

// A scene that could not run stopped the program (Application::QuitWithError): says why and
// gives its exit code; 0 when none did.
int ReportedFailure() {
    if (Application::failureCode() == 0) return 0;
    std::cerr << "herofront: " << Application::failure() << "\n";
    return Application::failureCode();
}

// Waits for the store's background writes. When some were lost, the balances the summary
// reports are read again, so they show what the store holds rather than what was pending.
size_t SettleStore() {
    const size_t unsaved = Storage::Settle();
    const auto& fields = RunSummary::Fields();
    const bool reported = std::any_of(fields.begin(), fields.end(), [](const auto& f) { return f.first == "balances.coins"; });
    if (unsaved > 0 && reported) MatchSummary::ReportBalances();
    return unsaved;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}
// A fresh store gets its first-launch values first, so the intro does not take the new store
// for a first launch and write its default hero over this one. The hero is granted as well: a
// pick the player does not own plays hero 0.
void StoreHero(int hero) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    Roster::GrantHero(hero);
    PlayerPrefs::SetInt(prefs::hero, hero);
}
void StoreDifficulty(const std::string& name) {
    BotDifficulty::Level level = BotDifficulty::Normal;
    if (!BotDifficulty::FromName(name, level)) return;  // the option's check lets only the names through
    FirstLaunchGuard::WriteDefaultsIfFresh();
    BotDifficulty::Store(level);
}
}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    const auto number = [](const std::string& digits, int& out) {
        if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(digits);
        return out >= 1 && out <= 16384;
    };
    int w = 0;
    int h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

std::optional<int> ParseAppOptions(int argc, const char* const* argv, AppOptions& out) {
    CLI::App app{"Herofront: a first-person hero shooter against bots", "herofront"};
    // A flag takes no value: "--headless=yes" is refused rather than read as a yes.
    app.option_defaults()->disable_flag_override();
    app.set_version_flag("--version", std::string("herofront ") + HEROFRONT_VERSION, "Print the version and exit");
    app.add_flag("--headless", out.headless, "Run without window or sound at a fixed frame time and print a summary (default: a window; no display: use this)");
    app.add_option("--scene", out.scene, "Scene to start in (see --list-scenes; default: intro)")
        ->check(OptionChecks::NotEmpty("scene name", "NAME"));
    app.add_option("--seconds", out.seconds, "Game seconds a run lasts (default: 60 headless, until quit in a window)")
        ->check(OptionChecks::FiniteRange(kMinSeconds, kMaxSeconds));
    app.add_option("--frames", out.frames, "Frames a run lasts, wins over --seconds (default: from --seconds and --fixed-dt; --screenshot: 1)")
        ->check(OptionChecks::WholeRange(1, kMaxFrames));
    app.add_option("--seed", out.seed, "Seed of the random generator (default: 0)")
        ->check(OptionChecks::WholeRange(0, static_cast<long double>(std::numeric_limits<uint64_t>::max())));
    app.add_option("--data-dir", out.dataDir, "Folder of the preference store and data files (default: $XDG_DATA_HOME/herofront, else ~/.local/share/herofront)")
        ->check(OptionChecks::FolderPath());
    app.add_option("--content-dir", out.contentDir, "Folder of the content files (default: the installed content, else the build's content/)")
        ->check(OptionChecks::FolderPath());
    app.add_option("--fixed-dt", out.fixedDt, "Frame time of a headless run in seconds (default: 1/60)")
        ->check(OptionChecks::FiniteRange(kMinFixedDt, kMaxFixedDt));
    app.add_flag("--list-scenes", out.listScenes, "Print the registered scene names, one a line, and exit");
    app.add_option("--screenshot", out.screenshot, "Render --frames frames in the window and write the last to this PNG (default: none)")
        ->check(OptionChecks::NotEmpty("file name", "FILE"));
    CLI::Option* touch = app.add_flag("--touch", out.touch, "Let the mouse play a touch pointer (finger 0) (default: off)");
    // The autopilot plays with keyboard and mouse, which touch play ignores.
    app.add_flag("--autoplay", out.autoplay, "Let the demo autopilot play the local hero (keyboard and mouse) (default: off)")
        ->excludes(touch);
    app.add_option("--autoplay-skill", out.autoplaySkill, "The autopilot's hand: novice, average or expert (default: average)")
        ->check(CLI::IsMember({"novice", "average", "expert"}));
    app.add_option("--difficulty", out.difficulty, "Bot difficulty, stored as \"difficulty\" before the first scene: easy, normal or hard (default: the stored level, normal on a first launch)")
        ->check(CLI::IsMember({"easy", "normal", "hard"}));
    app.add_option("--hero", out.hero, "Hero to play, stored as \"hero\" before the first scene: 0 Striker, 1 medusa, 2 leo, 3 Plague (default: the stored hero, 0 on a first launch)")
        ->check(OptionChecks::WholeRange(0, 3));
    app.add_option("--events", out.events, "Write the match event log to this file, one JSON object a line (default: none)")
        ->check(OptionChecks::NotEmpty("file name", "FILE"));
    app.add_option("--bots", out.bots, "Bots a match asks for (default: the map's own count, else 10)")
        ->check(OptionChecks::WholeRange(1, 1000));
    app.add_flag("--profile", out.profile, "Print the costliest profiler scopes (standard error) at the end of the run (default: off)");
    app.add_option("--script", out.script, "Play this front-end script through scripted input, see docs/options.md (default: none)")
        ->check(CLI::ExistingFile);
    app.add_option("--quality", out.quality, "Quality level: 0 low, 1 medium, 2 high (default: the stored \"quality\", 1 on a first launch)")
        ->check(OptionChecks::WholeRange(0, 2));
    app.add_option_function<std::string>(
           "--window",
           [&out](const std::string& size) {
               if (!ParseWindowSize(size, out.windowWidth, out.windowHeight)) {
                   throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, for example 1280x720, not '" + size + "'");
               }
           },
           "Window size in screen points, WIDTHxHEIGHT, each 1 to 16384")
        ->default_str("1280x720");
    app.add_flag("--fullscreen", out.fullScreen, "Open full screen at the desktop's resolution, F11 or Alt+Enter toggles (default: off)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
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

// Returns the run's exit code: kExitUnsaved when the store lost writes. `clock` times the match
// itself in a headless run (none in a browser, whose frames the page paces).
static int PrintSummary(Engine& engine, const AppOptions& options, const std::string& scene, long long run,
                        long long wallMs, const MatchWallClock* clock = nullptr);

static int RunHeadless(Engine& engine, const AppOptions& options, const std::string& scene) {
    const auto wallStart = std::chrono::steady_clock::now();
    const long long frames = HeadlessFrameCount(options);
    long long run = 0;
    // Progress on a terminal only: logs and tests read standard error as plain log lines.
    const bool progress = isatty(STDERR_FILENO) != 0;
    MatchWallClock matchClock;
    for (; run < frames && !engine.quitRequested(); ++run) {
        const double before = Time::timeAsDouble();
        matchClock.BeginStep();
        engine.Step(options.fixedDt);
        matchClock.EndStep(MatchEvents::playing(), MatchEvents::resulted());
        if (progress && ProgressLine::Due(before, Time::timeAsDouble())) {
            std::cerr << ProgressLine::Format(Time::timeAsDouble(), RunSummary::Fields()) << std::endl;
        }
    }
    matchClock.Finish();
    const auto wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallStart).count();
    return PrintSummary(engine, options, scene, run, wallMs, &matchClock);
}

// The end-of-run summary on standard output (a page shows it in the browser's console).
static int PrintSummary(Engine& engine, const AppOptions& options, const std::string& scene, long long run,
                        long long wallMs, const MatchWallClock* clock) {
    SummaryBase base;
    base.scene = engine.activeScene() ? engine.activeScene()->name() : scene;
    base.startScene = scene;
    base.seed = options.seed;
    base.frames = run;
    base.seconds = Time::timeAsDouble();
    base.wallMs = wallMs;
    if (clock) {
        base.inMatchWallMs = clock->inMatchWallMs();
        base.inMatchCpuMs = clock->inMatchCpuMs();
        base.frameMsMax = clock->frameMsMax();
    }
    base.unsaved = static_cast<long long>(SettleStore());
    MatchSummary::ReportRunEnd();
    base.logErrors = Log::ErrorCount();
    std::fflush(stderr);
    std::cout << FormatSummary(base, RunSummary::Fields()) << std::endl;
    return base.unsaved > 0 ? kExitUnsaved : 0;
}

int RunApp(int argc, const char* const* argv) {
    SoftwareRasterizer::Configure();  // changes the environment: before any thread starts
    AppOptions options;
    if (auto code = ParseAppOptions(argc, argv, options)) return *code;

    Log::ResetCounts();
    RunSummary::Clear();
    // A run after another in this process starts with no key held and nothing queued.
    ScriptedInput::Reset();
    if (!OpenEventLog(options.events)) return kExitUsage;
    Application::ClearFailure();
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
    if (!options.dataDir.empty()) {
        if (const auto why = OptionChecks::CannotCreateFolder(options.dataDir)) {
            std::cerr << "herofront: --data-dir: " << *why << "\n";
            return kExitUsage;
        }
    }
    if (Storage::Open(options.dataDir) == Storage::Status::FolderInUse) {
        std::cerr << "herofront: another game is using the data folder " << Application::persistentDataPath()
                  << "; close it first\n";
        return kExitUsage;
    }
    const std::string contentDir =
        options.contentDir.empty() ? FindContentDir(ExecutablePath(), HEROFRONT_CONTENT_DIR) : options.contentDir;
    Log::Info("Content from " + contentDir);
    if (std::string error; !GameContent::Load(contentDir, error)) {
        std::cerr << "herofront: bad content: " << error << "\n";
        return 1;
    }
    std::vector<ScriptStep> script;
    if (!options.script.empty()) {
        std::string error;
        const auto text = Files::ReadAllText(options.script);
        auto steps = text ? InputScript::Parse(*text, error) : std::nullopt;
        if (!steps) {
            std::cerr << "herofront: bad script " << options.script << ": " << (text ? error : "cannot be read") << "\n";
            return kExitUsage;
        }
        script = std::move(*steps);
    }
    if (!options.headless) {
        std::string error;
        WindowSettings settings;
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
        settings.fullScreen = options.fullScreen;
        window = Window::Open(settings, error);
        if (!window) Log::Info("No display could be opened (" + error + "): running headless");
    }
    KeyBindingPrefs::Load();
    Application::SetHeadless(!window);
    AddServices(engine, options, std::move(script));
    GameSounds::InstallInterfaceHook();
    // The audio service has just reset the mixer; the player's volume and frame-rate cap hold
    // from the first frame (the menu and the settings apply them again when they start).
    Settings::ApplyStoredVolume();
    if (window) QualityManager::ApplyStoredCap(SettingsScreen::FpsOptions());
    MatchScene::OverrideBotCount(options.bots);
    if (options.quality) QualitySettings::SetQualityLevel(*options.quality);
    if (options.hero) StoreHero(*options.hero);
    if (options.difficulty) StoreDifficulty(*options.difficulty);
    RunSummary::Set("autoplay_skill", options.autoplay ? options.autoplaySkill.c_str() : "off");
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
    if (const int failed = ReportedFailure()) return failed;
    int code = 0;
    if (window) {
        // A browser page has no exit code and no terminal: its run ends with the summary that a
        // headless run prints, which the page's console shows.
        std::function<void(long long, long long)> finished;
        if (FrameLoop::BrowserPaced()) {
            finished = [&engine, &options, scene](long long frames, long long wallMs) {
                PrintSummary(engine, options, scene, frames, wallMs);
                if (options.profile) std::cerr << Profiler::Report(kProfileLines) << std::flush;
            };
        }
        code = RunWindowed(engine, options, *window, std::move(finished));
        if (SettleStore() > 0 && code == 0) code = kExitUnsaved;
    } else if (!options.screenshot.empty()) {
        Log::Error("Screenshot needs a window: " + options.screenshot + " was not written");
        RunHeadless(engine, options, scene);
        code = 1;
    } else {
        code = RunHeadless(engine, options, scene);
    }
    // A scene loaded later in the run may have found its content unusable too.
    if (const int failed = ReportedFailure()) return failed;
    return code;
}

}  // namespace hf
