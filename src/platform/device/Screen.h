#pragma once
// Screen, quality and application settings the game reads and changes. Each is a static
// facade over a backend: the headless one below by default, the SDL window's when a window is
// open (it installs itself with SetDisplayBackend). Main thread only.
#include <string>
#include <vector>

namespace hf {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual Resolution current() const = 0;
    virtual std::vector<Resolution> supported() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual bool fullScreen() const = 0;
    virtual void SetFullScreen(bool on) = 0;
    virtual void SetVSyncCount(int count) = 0;
    virtual int vSyncCount() const = 0;
};

// A display without a window: remembers what it is told, offers a fixed list of modes.
class HeadlessDisplay final : public DisplayBackend {
public:
    Resolution current() const override { return current_; }
    std::vector<Resolution> supported() const override;
    void SetResolution(int width, int height, bool fullScreen) override;
    bool fullScreen() const override { return fullScreen_; }
    void SetFullScreen(bool on) override { fullScreen_ = on; }
    void SetVSyncCount(int count) override { vSync_ = count; }
    int vSyncCount() const override { return vSync_; }

private:
    Resolution current_{1280, 720, 60};
    bool fullScreen_ = false;
    int vSync_ = 0;
};

class Screen {
public:
    static int width();
    static int height();
    static Resolution currentResolution();
    // Supported modes, smallest first.
    static std::vector<Resolution> resolutions();
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen();
    static void SetFullScreen(bool on);
    // Screen pixels per point, the unit touch targets are sized in (a finger is about 56 points
    // across whatever the density): 1 on a desktop; a dense phone screen reports 2 or 3.
    // Values below 0.5 are taken as 1.
    static float pixelsPerPoint();
    static void SetPixelsPerPoint(float pixels);

    // Null restores the headless display. The caller keeps ownership.
    static void SetDisplayBackend(DisplayBackend* backend);
    static DisplayBackend& backend();
};

class QualitySettings {
public:
    static int GetQualityLevel();
    // Out-of-range levels are clamped, with a warning line.
    static void SetQualityLevel(int level);
    static const std::vector<std::string>& names();
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

class Application {
public:
    // 0 or less: no cap beyond vertical sync.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Asks the running engine to stop after the current frame.
    static void Quit();
    // A scene that cannot run (its content is missing or unusable) stops the program: logs
    // `message` at error level, keeps the first such failure and asks the engine to stop. The
    // executable prints it and exits with `exitCode`.
    static void QuitWithError(int exitCode, const std::string& message);
    // 0 and "" until QuitWithError; ClearFailure forgets it (a new run in the same process).
    static int failureCode();
    static const std::string& failure();
    static void ClearFailure();
    static bool isHeadless();
    static void SetHeadless(bool on);
    // Folder of the preference store and data files (created by the storage layer).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
};

}  // namespace hf
