#include "game/player/TouchController.h"

#include "game/progression/PrefKeys.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/PointerEventData.h"

namespace hf {

void TouchController::Start() {
    if (loadSettings) LoadSettings();
    moving = false;
}

void TouchController::LoadSettings() {
    sensitivity_index = PlayerPrefs::GetInt(prefs::sensitivity);
    const float gain = baseSens + indexSens * static_cast<float>(sensitivity_index);
    smoothX = gain * x_multiplier;
    smoothY = -gain;
}

void TouchController::StartMove(PointerEventData& data) {
    startPos = data.position;
    // Shared ownership keeps the event alive for Sample to read after this call returns.
    data_ = data.shared_from_this();
    look = Vector2(0.0f);
    moving = true;
}

// A drag by another finger than the tracked one (the look finger moving while a thumb holds
// FIRE) takes over from where that finger was a frame ago: measured from the old finger's spot
// the view would jump by the distance between the two fingers.
void TouchController::Drag(PointerEventData& data) {
    if (data_.get() == &data) return;
    data_ = data.shared_from_this();
    startPos = data.position - data.delta;
    moving = true;
}

void TouchController::Sample() {
    // A second pass in one frame would measure no movement and, without smoothing, overwrite look
    // with zero.
    if (!isActiveAndEnabled() || sampledFrame_ == Time::frameCount()) return;
    sampledFrame_ = Time::frameCount();
    if (moving && data_) {
        drag += 1.0f;
        const Vector2 d((data_->position.x - startPos.x) * smoothX, (data_->position.y - startPos.y) * smoothY);
        if (smoothMove) {
            look_target_ = d;
        } else {
            look = d;
        }
        // Makes the next delta relative: a finger going from 100 to 112 counts 12 once, then 0
        // while it rests.
        startPos = data_->position;
    }
    // Also runs after Stop, letting look glide to zero. The clamp prevents overshoot on long
    // frames.
    if (smoothMove) look += (look_target_ - look) * Mathf::Clamp01(smoothSpeed * Time::deltaTime());
}

void TouchController::Stop() {
    if (smoothMove) {
        look_target_ = Vector2(0.0f);
    } else {
        look = Vector2(0.0f);
    }
    moving = false;
}

void TouchController::EndDrag() { Stop(); }

void TouchController::PointerUp() { Stop(); }

// Keeps another finger's lift from ending this one's movement.
bool TouchController::Tracks(const PointerEventData& data) const { return !data_ || data_.get() == &data; }

void TouchController::EndDrag(const PointerEventData& data) {
    if (Tracks(data)) Stop();
}

void TouchController::PointerUp(const PointerEventData& data) {
    if (Tracks(data)) Stop();
}

}  // namespace hf
