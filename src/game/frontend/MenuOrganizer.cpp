/*
 * Switches two lists of objects on and off, skipping empty references.
 */
#include "game/frontend/MenuOrganizer.h"

namespace hf {

void MenuOrganizer::ResetList() {
    for (const auto& o : activatedObjects) {
        if (o) o->SetActive(true);
    }
    // Runs second, so an object in both lists ends up inactive.
    for (const auto& o : deactivatedObjects) {
        if (o) o->SetActive(false);
    }
}

}  // namespace hf
