#pragma once
// The in-match pause menu. Escape or the HUD's pause button opens it while `active` (locking
// the game, UI::LockGame, clears it) and no result has been declared: the match scene pauses
// (no game time passes, so bots, bullets, clocks and timed routines all wait where they are;
// see Scene::SetPaused), the game's sounds are muted and the pointer is freed. Resume takes
// everything up again from the very frame it stopped at.
//
// Its object runs while paused (it reads Escape in paused frames). The screen is made the
// first time the menu opens, by `buildScreen`, so a match that is never paused carries none of
// it: the builder sets `pauseScreen` and `settingsPanel` (both made inactive or active as it
// likes; Pause shows the one and hides the other).
//
// Escape while paused closes the settings panel if it is open, else resumes. LeaveMatch loads
// the menu as the Leave key does: the match ends unscored, without rewards.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiEvent.h"

namespace hf {

class MenuManager : public Component {
public:
    static constexpr const char* kLeaveScene = "menu";
    // The mixer group muted while paused (the HUD's own sounds are in "UI").
    static constexpr const char* kMutedGroup = "SFX";

    bool active = true;
    Ref<GameObject> pauseScreen;
    Ref<GameObject> settingsPanel;
    std::function<void(MenuManager&)> buildScreen;
    // Runs after a resume: the scene re-reads there what the settings panel may have changed.
    UiEvent<> onResume;

    void Update() override;
    void OnDestroy() override;

    bool paused() const { return paused_; }
    // Opens the pause menu; nothing when it may not open or is open.
    void Pause();
    void Resume();
    void OpenSettings();
    void CloseSettings();
    void LeaveMatch();
    // The pause menu may open now: `active`, and the match has no result yet.
    bool CanPause() const;

private:
    bool paused_ = false;
    bool cursorWasLocked_ = false;
    bool cursorWasVisible_ = true;
};

}  // namespace hf
