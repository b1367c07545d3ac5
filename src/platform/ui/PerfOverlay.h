#pragma once
// The F3 overlay of a windowed run: frames per second, frame time (mean and worst of the last
// second) and the profiler's costliest scopes of the last second, top-left over everything.
//
// Off, it costs one key check a frame: nothing is recorded and no painter is registered.
// On, it records each frame's unscaled time, turns the profiler on (and back off when hidden,
// unless the run profiles anyway) and refreshes the scope figures once a second. Add it after
// the window's event pump, so F3 of this frame is seen. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FrameTimeWindow.h"
#include "platform/core/Math.h"

struct ImDrawList;

namespace hf {

class PerfOverlay final : public EngineService {
public:
    static constexpr int kPainterOrder = 1000;  // over the UI canvases
    static constexpr size_t kScopeLines = 5;

    PerfOverlay() = default;
    ~PerfOverlay() override;
    PerfOverlay(const PerfOverlay&) = delete;
    PerfOverlay& operator=(const PerfOverlay&) = delete;

    void BeginFrame() override;

    void SetVisible(bool on);
    bool visible() const { return painter_ != 0; }
    // Records one frame while visible (BeginFrame does it with the engine's frame time).
    void AddFrame(double seconds);
    const FrameTimeWindow& frameTimes() const { return times_; }

    // The text shown, one entry a line.
    std::vector<std::string> Lines() const;
    void Paint(ImDrawList& drawList, const Vector2& screen) const;

private:
    void RefreshScopes();

    FrameTimeWindow times_;
    int painter_ = 0;
    bool profilerWasOn_ = false;
    double sinceRefresh_ = 0.0;
    long long framesAtRefresh_ = 0;
    std::vector<std::pair<std::string, double>> totalsAtRefresh_;  // scope name, total ms
    std::vector<std::pair<std::string, double>> scopes_;           // scope name, ms a frame
};

}  // namespace hf
