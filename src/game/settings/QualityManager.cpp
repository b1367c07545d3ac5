/*
 * Turns option texts into a frame-rate cap and passes quality levels on to QualitySettings. Start
 * and the static ApplyStoredCap take the same path from stored index to checked index to parsed
 * number, but the static one needs no component and so records no maxFps.
 */
#include "game/settings/QualityManager.h"

#include <charconv>

#include "game/progression/PrefKeys.h"
#include "game/settings/ListSetting.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

std::optional<int> QualityManager::ParseFps(std::string_view option) {
    int fps = 0;
    const auto [end, ec] = std::from_chars(option.data(), option.data() + option.size(), fps);
    // from_chars stops at the first character it cannot use, so "60 FPS" gives 60 with end at the
    // space. Comparing end with the end of the text rejects it.
    if (ec == std::errc{} && end == option.data() + option.size() && fps >= 1) return fps;
    Log::Warning("Frame-rate option '" + std::string(option) + "' is no number of frames: the cap stays");
    return std::nullopt;
}

bool QualityManager::ApplyStoredCap(const std::vector<std::string>& options) {
    if (options.empty()) return false;
    const int32_t i = ListSetting::CheckedIndex(PlayerPrefs::GetInt(prefs::max_fps), options.size());
    const auto fps = ParseFps(options[static_cast<size_t>(i)]);
    if (fps) Application::SetTargetFrameRate(*fps);
    return fps.has_value();
}

void QualityManager::Start() {
    // An empty list must stop here, since CheckedIndex would still return 0.
    if (!fpsSetting || fpsSetting->settings.empty()) return;
    const int32_t i = ListSetting::CheckedIndex(PlayerPrefs::GetInt(prefs::max_fps), fpsSetting->settings.size());
    if (const auto fps = ParseFps(fpsSetting->settings[static_cast<size_t>(i)])) UpdateMaxFps(*fps);
}

void QualityManager::UpdateQuality(int index) {
    qualityIndex = index;
    QualitySettings::SetQualityLevel(index);
}

void QualityManager::UpdateMaxFps(int max) {
    maxFps = max;
    Application::SetTargetFrameRate(max);
}

}  // namespace hf
