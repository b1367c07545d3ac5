/*
 * Switches a bot's look by hiding its heads and bodies and then showing one pair.
 */
#include "game/bots/BotSkins.h"

#include "platform/core/Log.h"

namespace hf {

void BotSkins::SetSkin(int index) {
    if (!active) return;
    // The two lists may differ in length: with three heads and two bodies, index 2 is refused.
    if (index < 0 || index >= static_cast<int>(heads.size()) || index >= static_cast<int>(bodies.size())) {
        Log::Error("BotSkins: no skin variant " + std::to_string(index));
        return;
    }
    current_index = index;
    for (auto& head : heads) {
        if (head) head->SetActive(false);
    }
    for (auto& body : bodies) {
        if (body) body->SetActive(false);
    }
    if (heads[static_cast<size_t>(index)]) heads[static_cast<size_t>(index)]->SetActive(true);
    if (bodies[static_cast<size_t>(index)]) bodies[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace hf
