/*
 * Settles a map button's lock once at start from the stored level, then eases the scale of obj
 * toward full size or zero, as active directs.
 */
#include "game/progression/MapButton.h"

#include <algorithm>

#include "game/progression/PrefKeys.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {

std::string MapButton::LockText(int32_t level) { return "Unlocks at level " + std::to_string(level); }

void MapButton::Start() {
    if (!locked) return;
    if (PlayerPrefs::GetInt(prefs::level) < unlockLevel) {
        if (select_text) select_text->text = " ";
        if (unlock_text) unlock_text->text = LockText(unlockLevel);
        if (frame) frame->color = Color(1.0f, 1.0f, 1.0f, kLockedAlpha);
        if (button) button->interactable = false;
        return;
    }
    if (unlock_text) unlock_text->text = " ";
    locked = false;
}

void MapButton::Update() {
    if (!obj) return;
    Transform& t = obj->transform();
    const Vector3 target = active ? Vector3(1.0f) : Vector3(0.0f);
    if (t.localScale() == target) return;  // settled: nothing to ease
    // Limited to 1 so that a long frame lands on the target instead of overshooting. At speed 8
    // and 1/60 s the step is about 0.133, and a full-size object drops below 0.02 after 28 frames.
    const float step = Mathf::Clamp(scaleSpeed * Time::deltaTime(), 0.0f, 1.0f);
    t.SetLocalScale(Vec3::Lerp(t.localScale(), target, step));
    if (!active && t.localScale().x < 0.02f) gameObject().SetActive(false);
}

}  // namespace hf
