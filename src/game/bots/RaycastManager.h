#pragma once
// A bot's line-of-sight rays. Each check turns this object toward the candidate, levels it
// (Euler (0, yaw + 180, 0)) and casts from its position along its backward axis, which is the
// horizontal direction toward the candidate, up to maxDist against every layer but "Assistor"
// (aim-assist volumes never block sight) and "Ignore Raycast" (area volumes), triggers
// included. With T the tag of the first thing
// hit, the candidate is in sight when the bot is active and T = targetTag, or T = "Player" and
// targetTag = playerTag. The thing hit need not be the candidate itself: a candidate behind
// another opponent of the same tag counts as seen.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace hf {

class BotBehaviour;

class RaycastManager : public Component {
public:
    struct Ray {
        Vector3 origin{0.0f};
        Vector3 direction{0.0f, 0.0f, 1.0f};
    };
    static constexpr int kMaxDist = 350;

    Ray ray;         // the last ray cast
    RaycastHit hit;  // its hit (pointers valid until the end of that frame)
    BotBehaviour* bot = nullptr;
    bool greyMode = false;
    std::string playerTag = "Blue";  // "Red" in grey mode
    LayerMaskBits layerMask = LayerMask::Everything;
    int maxDist = kMaxDist;

    // Sets maxDist and the mask (every layer but "Assistor" and "Ignore Raycast").
    void Start() override;

    // In sight: `targetEnemy` joins the bot's targetEnemies.
    void CheckEnemy(GameObject& targetEnemy, const std::string& targetTag);
    // In sight: the bot's TargetAvaible(); something else hit: its StopAttack(); nothing hit or
    // the bot inactive: nothing.
    void CheckShoot(GameObject& targetEnemy, const std::string& targetTag);
    void UpdatePlayerTag();

private:
    enum class Sight { Nothing, Seen, Blocked };
    Sight Look(GameObject& candidate, const std::string& targetTag);
};

}  // namespace hf
