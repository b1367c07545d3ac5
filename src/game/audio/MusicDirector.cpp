/*
 * Keeps the scene's music in step with the match. Wanted derives a theme name from the
 * controller's state, Update compares it with playing_ each frame, and Play starts a crossfade
 * only when the name changes. Without a controller the theme is chosen once, in Start.
 */
#include "game/audio/MusicDirector.h"

#include <algorithm>

#include "game/audio/MusicThemes.h"
#include "game/match/DeathMatchController.h"
#include "game/settings/AudioSetting.h"
#include "game/match/GameController.h"
#include "game/match/TrainPanel.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/device/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hf {

MusicDirector& MusicDirector::AddTo(Scene& scene, std::string_view theme, GameController* controller) {
    MusicDirector& director = scene.CreateGameObject("Music").AddComponent<MusicDirector>();
    director.theme = std::string(theme);
    director.controller = controller;
    if (!controller) {
        GameObject& ears = scene.CreateGameObject("Ears");
        ears.AddComponent<AudioListener>();
        director.ears = &ears;
        director.gameObject().AddComponent<AudioSetting>().audioListenerObject = &ears;
    }
    return director;
}

void MusicDirector::Start() { Play(Wanted(), kSceneFade); }

void MusicDirector::Update() {
    if (!controller) return;
    const std::string wanted = Wanted();
    if (wanted != playing_) Play(wanted, kStretchFade);
}

// The modes are tested in order and the first that applies decides. A deathmatch whose timer is
// not running falls through to the later tests.
bool MusicDirector::ClosingStretch() const {
    const GameController* c = controller;
    if (!c || !c->active) return false;
    if (c->deathmatch && c->dmController && c->dmController->timerActive()) {
        return c->dmController->remainedTime() <= kClosingSeconds;
    }
    if (c->train && c->trainPanel) {
        const TrainPanel* panel = c->trainPanel->GetComponent<TrainPanel>();
        return panel && panel->timerActive() && panel->remainedTime() <= kClosingSeconds;
    }
    if (c->demolition) return GameController::objectiveScore - 1 <= kClosingEliminations;
    // With a target of 20, a leader at 17 leaves 3 and starts the stretch, while 16 does not. The
    // target must be above zero, or a 0:0 score without one would count as closing.
    if (c->Tdm && GameController::objectiveScore > 0) {
        const int leader = std::max(GameController::blueScore, GameController::redScore);
        return GameController::objectiveScore - leader <= kClosingEliminations;
    }
    return false;
}

std::string MusicDirector::Wanted() const {
    if (!controller) return theme;
    // Any inactive controller gives the menu theme, so a match that is not yet active when Start
    // runs opens with it.
    if (!controller->active) return std::string(MusicThemes::kMenu);
    return ClosingStretch() ? std::string(MusicThemes::kMatchFinal) : theme;
}

void MusicDirector::Play(const std::string& name, float fade) {
    // Recorded before the early returns, so headless runs and runs without a service do not call
    // Play again every frame.
    playing_ = name;
    if (Application::isHeadless()) return;
    AudioService* audio = AudioService::Find();
    if (!audio) return;
    // Get renders a theme on its first request, within this call, and returns the stored clip
    // later.
    audio->PlayMusic(MusicThemes::Get(name), fade, 1.0f);
}

}  // namespace hf
