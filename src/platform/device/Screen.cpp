/*
 * Holds the process-wide display, quality and application settings behind static functions.
 * Resolution, full screen and vertical sync calls are forwarded to the installed backend, or to
 * the built-in headless one when none is set. Quality level, frame rate cap, data path and the
 * recorded failure are simply stored here for others to read. Quit requests go on to the running
 * engine.
 */
#include "platform/device/Screen.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hf {
namespace {

struct DeviceState {
    HeadlessDisplay headless;
    // Not owned; null selects the headless member above.
    DisplayBackend* backend = nullptr;
    int quality = 1;
    int targetFrameRate = -1;
    bool headlessApp = true;
    std::string dataPath;
    // 0 means no failure has been recorded.
    int failureCode = 0;
    std::string failure;
};

DeviceState& State() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static DeviceState s;
    return s;
}

}  // namespace

std::vector<Resolution> HeadlessDisplay::supported() const {
    return {{800, 600, 60}, {1024, 768, 60}, {1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};
}

void HeadlessDisplay::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    // Keeps the refresh rate, and accepts sizes that are not in the supported list.
    current_ = {width, height, current_.refreshRate};
    fullScreen_ = fullScreen;
}

DisplayBackend& Screen::backend() {
    // Looked up on each call, so a backend swap takes effect at once; an installed backend must
    // outlive its use here.
    DeviceState& s = State();
    return s.backend ? *s.backend : s.headless;
}

void Screen::SetDisplayBackend(DisplayBackend* backend) { State().backend = backend; }
namespace {
float pixelsPerPoint_ = 1.0f;
}  // namespace

float Screen::pixelsPerPoint() { return pixelsPerPoint_; }
// Too small a value falls back to 1, not to the limit: 0.4 gives 1.
void Screen::SetPixelsPerPoint(float pixels) { pixelsPerPoint_ = pixels >= 0.5f ? pixels : 1.0f; }

int Screen::width() { return backend().current().width; }
int Screen::height() { return backend().current().height; }
Resolution Screen::currentResolution() { return backend().current(); }

std::vector<Resolution> Screen::resolutions() {
    auto list = backend().supported();
    std::sort(list.begin(), list.end(), [](const Resolution& a, const Resolution& b) {
        // Orders by pixel count, then refresh rate, so 1024x768 (786432 pixels) comes before
        // 1280x720 (921600).
        return a.width * a.height != b.width * b.height ? a.width * a.height < b.width * b.height
                                                        : a.refreshRate < b.refreshRate;
    });
    return list;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: ignored resolution " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    backend().SetResolution(width, height, fullScreen);
}

bool Screen::fullScreen() { return backend().fullScreen(); }
void Screen::SetFullScreen(bool on) { backend().SetFullScreen(on); }

// The position in this list is the quality level, so its size also sets the range SetQualityLevel
// accepts.
const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n{"Low", "Medium", "High"};
    return n;
}

int QualitySettings::GetQualityLevel() { return State().quality; }

void QualitySettings::SetQualityLevel(int level) {
    const int last = static_cast<int>(names().size()) - 1;
    if (level < 0 || level > last) {
        Log::Warning("Quality level " + std::to_string(level) + " is outside 0.." + std::to_string(last));
        // With three names, level 7 becomes 2 and -1 becomes 0.
        level = std::clamp(level, 0, last);
    }
    State().quality = level;
}

int QualitySettings::vSyncCount() { return Screen::backend().vSyncCount(); }
// Clamps silently to 0..4 before the backend sees the count.
void QualitySettings::SetVSyncCount(int count) { Screen::backend().SetVSyncCount(std::clamp(count, 0, 4)); }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

void Application::Quit() {
    // Does nothing when no engine is running.
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

void Application::QuitWithError(int exitCode, const std::string& message) {
    Log::Error(message);
    // Later failures are still logged and still ask to quit, but the first code and message are
    // kept. This relies on exitCode being non-zero, as 0 reads as no failure.
    if (State().failureCode == 0) {
        State().failureCode = exitCode;
        State().failure = message;
    }
    Quit();
}

int Application::failureCode() { return State().failureCode; }
const std::string& Application::failure() { return State().failure; }

void Application::ClearFailure() {
    // Resetting the code lets the next QuitWithError be recorded.
    State().failureCode = 0;
    State().failure.clear();
}

bool Application::isHeadless() { return State().headlessApp; }
void Application::SetHeadless(bool on) { State().headlessApp = on; }
const std::string& Application::persistentDataPath() { return State().dataPath; }
void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }

}  // namespace hf
