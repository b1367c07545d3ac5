/*
 * Shows one hero model at a time, turns it, and passes its HeroVariables to the manager. Activate
 * does both steps for an index; UpdateHeroObject alone switches the model and sets `activeHero`,
 * which Update then rotates. Indices pass through Valid first, so a bad one is logged and the
 * shown model stays.
 */
#include "game/progression/HeroMenuTray.h"

#include "game/progression/HeroVariables.h"
#include "game/progression/Heroes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hf {

bool HeroMenuTray::Valid(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < heroes.size() && heroes[static_cast<size_t>(index)]) return true;
    Log::Error("Hero " + std::to_string(index) + " has no model on the tray");
    return false;
}

void HeroMenuTray::UpdateHeroObject(int index) {
    if (!Valid(index)) return;
    // Hides all models, not just the active one, so the result does not depend on which were
    // showing.
    for (const auto& model : heroes) {
        if (model) model->SetActive(false);
    }
    heroes[static_cast<size_t>(index)]->SetActive(true);
    activeHero = index;
}

void HeroMenuTray::UpdateData(int index) {
    if (!Valid(index) || !manager) return;
    if (auto* data = heroes[static_cast<size_t>(index)]->GetComponent<HeroVariables>()) manager->UpdateData(*data);
}

void HeroMenuTray::Activate(int index) {
    UpdateHeroObject(index);
    UpdateData(index);
}

void HeroMenuTray::ResetRotations() {
    for (const auto& model : heroes) {
        if (model) model->transform().SetEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
    }
}

void HeroMenuTray::Update() {
    // The shown hero turns slowly on the turntable, so the player sees it from every side.
    if (turnSpeed == 0.0f || !Valid(activeHero)) return;
    // At 25 degrees per second a full turn takes 14.4 seconds, whatever the frame rate.
    Transform& t = heroes[static_cast<size_t>(activeHero)]->transform();
    t.Rotate(Vector3(0.0f, turnSpeed * Time::deltaTime(), 0.0f));
}

}  // namespace hf
