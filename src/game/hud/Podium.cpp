/*
 * Shows a single hero model on the podium and handles the way out to the menu. ShowHero settles
 * the index, swaps the models, then starts the screen animation and the camera; GoMenu plays the
 * closing state while a routine waits to load the scene.
 */
#include "game/hud/Podium.h"

#include <string>

#include "game/hud/PodiumCam.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace hf {

void Podium::ShowHero(int i_) {
    if (heroes.empty()) {
        Log::Error("Podium has no hero models to show");
        return;
    }
    if (i_ < 0 || i_ >= static_cast<int>(heroes.size())) {
        Log::Error("Podium has no model for hero " + std::to_string(i_) + "; showing hero 0");
        // Index 0 is valid here because the empty list has already returned.
        i_ = 0;
    }
    index = i_;
    for (const auto& model : heroes) {
        if (model) model->SetActive(false);
    }
    hero = heroes[index];
    if (hero) {
        hero->SetActive(true);
        hero_anim = hero->GetComponent<Animator>();
    }
    if (ui_anim) ui_anim->Play("start");
    if (cam) cam->move = true;
}

void Podium::GoMenu() {
    if (ui_anim) ui_anim->Play("close");
    RestartRoutine(menuRoutine_, MenuTimer());
}

Routine Podium::MenuTimer() {
    co_await wait(kMenuDelay);
    SceneManager::LoadScene(kMenuScene);
}

}  // namespace hf
