/*
 * Converts a stored HUD percentage into a canvas reference resolution. StoredPercent checks what
 * is read, SetPercent clamps what is written, and both paths end in Apply, which works on the
 * component's own canvas.
 */
#include "game/hud/HudScaler.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"

namespace hf {

int HudScaler::StoredPercent() {
    const int stored = PlayerPrefs::GetInt(kPrefKey);
    if (stored == 0) return kDefaultPercent;  // never set
    if (stored < kMinPercent || stored > kMaxPercent) {
        Log::Warning("Stored HUD scale " + std::to_string(stored) + " % is outside 80..130; using 100 %");
        return kDefaultPercent;
    }
    return stored;
}

void HudScaler::SetPercent(int percent) {
    const int p = std::clamp(percent, kMinPercent, kMaxPercent);
    PlayerPrefs::SetInt(kPrefKey, p);
    Engine* engine = Engine::Current();
    Scene* scene = engine ? engine->activeScene() : nullptr;
    // The value is already stored by now, so without an active scene it still takes effect when
    // the next HUD starts.
    if (!scene) return;
    // Only when the player changes the scale, so a scan of the scene is fine here.
    for (HudScaler* s : scene->FindObjectsOfType<HudScaler>(true)) s->Apply(p);
}

void HudScaler::Start() { Apply(StoredPercent()); }

void HudScaler::Apply(int percent) {
    percent_ = std::clamp(percent, kMinPercent, kMaxPercent);
    // At 125 % the factor is 0.8, so 1920 x 1080 becomes 1536 x 864.
    if (canvas) canvas->referenceResolution = baseResolution * (100.0f / static_cast<float>(percent_));
}

}  // namespace hf
