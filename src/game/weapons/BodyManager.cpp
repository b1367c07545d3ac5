/*
 * Turns a raised flag into one refresh: the next Update clears it, reads the stored hero, falls
 * back to 0 if that pick is unusable, and switches the bodies.
 */
#include "game/weapons/BodyManager.h"

#include <string>

#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

void BodyManager::Start() { update = true; }

void BodyManager::Update() {
    if (!update) return;
    update = false;
    int hero = PlayerPrefs::GetInt(prefs::hero);
    // The range is tested first, so OwnsHero is asked only about heroes that have a body here.
    if (hero < 0 || static_cast<size_t>(hero) >= heroes.size()) {
        Log::Error("No body for stored hero " + std::to_string(hero) + ", showing hero 0");
        hero = 0;
    } else if (!Roster::OwnsHero(hero)) {
        // A stored pick the player does not own plays hero 0; show the hero that plays.
        Log::Warning("Stored hero " + std::to_string(hero) + " is not owned, showing hero 0");
        hero = 0;
    }
    for (auto& body : heroes) {
        if (body) body->SetActive(false);
    }
    // The fallback index 0 is itself out of range when the list is empty, hence the extra test.
    if (!heroes.empty() && heroes[static_cast<size_t>(hero)]) heroes[static_cast<size_t>(hero)]->SetActive(true);
}

}  // namespace hf
