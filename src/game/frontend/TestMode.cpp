/*
 * Sets the frame pacing once, when the component starts.
 */
#include "game/frontend/TestMode.h"

#include "platform/device/Screen.h"

namespace hf {

void TestMode::Start() {
    Application::SetTargetFrameRate(kTargetFrameRate);
    // Vertical sync would otherwise tie the frame rate to the display's refresh.
    QualitySettings::SetVSyncCount(0);
}

}  // namespace hf
