#pragma once
// The UI in the frame loop: at BeginFrame (after the input service) it routes this frame's
// pointer input into the active scene's canvases, and it registers the UiContext painter
// that draws every active canvas whenever a frame of the overlay is built (by the renderer
// after the 3D scene, or by a test). Headless runs need nothing else.
#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"

namespace hf {

class UiService final : public EngineService {
public:
    // Canvases draw at this painter order; painters with a lower order are under them.
    static constexpr int kPainterOrder = 0;

    UiService();
    ~UiService() override;
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    EventSystem& eventSystem() { return events_; }

    void BeginFrame() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    EventSystem events_;
    int painter_ = 0;
};

}  // namespace hf
