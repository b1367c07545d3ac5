/*
 * Turns the prize by frame time, so its speed doesn't depend on the frame rate, and loads the menu
 * on a claim.
 */
#include "game/progression/RewardedItem.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hf {

void RewardedItem::Update() { transform().Rotate(Vec3::up, speed * Time::deltaTime(), Space::Self); }

void RewardedItem::claim() { SceneManager::LoadScene(kMenuScene); }

}  // namespace hf
