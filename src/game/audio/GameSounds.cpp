/*
 * Plays one-shot sounds by clip name through the audio service and routes interface events to
 * them. The hit and interface helpers all go through Play, which does nothing when no service is
 * found.
 */
#include "game/audio/GameSounds.h"

#include "platform/audio/AudioService.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/ui/UiSound.h"

namespace hf {

void GameSounds::Play(std::string_view clip, std::string_view group, float volume) {
    AudioService* audio = AudioService::Find();
    if (!audio) return;
    // Centred (no spatial blend), so the position is irrelevant.
    audio->PlayAtPoint(ClipLibrary::Get(clip), Vector3{0.0f}, volume, group, 0.0f, 1.0f);
}

// A kill replaces the hit tick, even for a head shot, so one call plays one sound.
void GameSounds::PlayerHit(bool head, bool killed) {
    if (killed) Play("kill", "SFX", 0.8f);
    else Play(head ? "hit_head" : "hit", "SFX", head ? 0.75f : 0.55f);
}

void GameSounds::InstallInterfaceHook() {
    // The lambda captures nothing and calls only a static method, so the hook depends on no
    // object's lifetime.
    UiSound::SetHook([](UiSoundKind kind) {
        switch (kind) {
            case UiSoundKind::Click: Play("ui_click"); break;
            case UiSoundKind::Toggle: Play("ui_toggle"); break;
            case UiSoundKind::Slide: Play("ui_slide", "UI", 0.8f); break;
        }
    });
}

}  // namespace hf
