/*
 * Runs the pause menu as a small state machine over paused_, with Escape leading to Pause,
 * CloseSettings or Resume. Pause saves the cursor state, stops the scene and mutes one mixer
 * group; Resume undoes these and then fires onResume.
 */
#include "game/hud/MenuManager.h"

#include "game/hud/UI.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"

namespace hf {

bool MenuManager::CanPause() const { return active && !UI::win && !UI::lose; }

void MenuManager::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (!paused_) {
        Pause();
    } else if (settingsPanel && settingsPanel->activeSelf()) {
        CloseSettings();
    } else {
        Resume();
    }
}

void MenuManager::Pause() {
    if (paused_ || !CanPause()) return;
    // pauseScreen doubles as the "already built" mark: a builder that leaves it null is run again
    // at the next pause.
    if (!pauseScreen && buildScreen) {
        scene().BeginBuild();
        buildScreen(*this);
        scene().EndBuild();
    }
    paused_ = true;
    scene().SetPaused(true);
    if (settingsPanel) settingsPanel->SetActive(false);
    if (pauseScreen) pauseScreen->SetActive(true);
    // Saved before the pointer is freed, so Resume can restore what the match had. The early
    // return while paused keeps a second call from saving the freed state instead.
    cursorWasLocked_ = Input::cursorLocked();
    cursorWasVisible_ = Input::cursorVisible();
    Input::SetCursorLocked(false);
    Input::SetCursorVisible(true);
    AudioMixer::main().SetGroupMute(kMutedGroup, true);
    Log::Info("Match paused");
}

void MenuManager::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (settingsPanel) settingsPanel->SetActive(false);
    if (pauseScreen) pauseScreen->SetActive(false);
    Input::SetCursorLocked(cursorWasLocked_);
    Input::SetCursorVisible(cursorWasVisible_);
    AudioMixer::main().SetGroupMute(kMutedGroup, false);
    scene().SetPaused(false);
    // Comes after the scene is unpaused and paused_ is cleared, so listeners see a running match.
    onResume.Invoke();
    Log::Info("Match resumed");
}

// The settings take the place of the pause card, which would show through their backdrop.
void MenuManager::OpenSettings() {
    if (!paused_ || !settingsPanel) return;
    settingsPanel->SetActive(true);
    if (pauseScreen) pauseScreen->SetActive(false);
}

void MenuManager::CloseSettings() {
    if (settingsPanel) settingsPanel->SetActive(false);
    if (pauseScreen && paused_) pauseScreen->SetActive(true);
}

void MenuManager::LeaveMatch() {
    Log::Info("Left the match from the pause menu");
    // paused_ stays set here; OnDestroy relies on it to lift the mute.
    SceneManager::LoadScene(kLeaveScene);
}

void MenuManager::OnDestroy() {
    // The mixer outlives the match: a match left while paused must not leave the game mute.
    if (paused_) AudioMixer::main().SetGroupMute(kMutedGroup, false);
}

}  // namespace hf
