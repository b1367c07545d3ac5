#pragma once
// Applies the render quality level and the frame-rate cap. Before its first frame it caps the
// frame rate at the option of `fpsSetting` that the stored "max_fps" names (option 0, with
// "Saving system error", when it names none), so every scene that carries one applies the
// player's cap. The cap paces a window run (Application::SetTargetFrameRate).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace hf {

class ListSetting;

class QualityManager : public Component {
public:
    int32_t qualityIndex = 0;
    int32_t maxFps = 0;
    Ref<ListSetting> fpsSetting;

    void Start() override;
    void UpdateQuality(int index);
    void UpdateMaxFps(int max);

    // An option text read as a whole decimal number of frames a second; nothing (with a
    // warning) for anything else or a rate below 1.
    static std::optional<int> ParseFps(std::string_view option);
    // The cap the stored "max_fps" picks from `options`, applied at once; false when the
    // option is not a number.
    static bool ApplyStoredCap(const std::vector<std::string>& options);
};

}  // namespace hf
