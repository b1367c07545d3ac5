#pragma once
// A side's ring of bot bullets ("BulletRed" for the red pool, "BulletBlue" for the blue one).
// Each shot takes the next bullet of the ring, so the first shot of a match uses index 1
// (index 0 with a single bullet); a bullet still flying when its turn comes is recalled and
// restarted at the new muzzle, with "Bullet was busy" in the log. Nothing is created or
// destroyed during a match: Populate builds the bullets once, when the scene is built.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class BotBullet;

class BotBulletPool : public Component {
public:
    // Name of the physics layer every bot bullet sits on; bot bullets never touch each other.
    static constexpr const char* kBulletLayerName = "BotBullet";
    // Horizontal jitter of every shot, degrees either way.
    static constexpr float kYawJitter = 1.5f;

    std::vector<BotBullet*> bullets;
    std::vector<Ref<GameObject>> bulletObjs;  // the same bullets' objects, same indexes
    int shoot = 0;                            // index of the bullet handed out last
    bool red_team = false;

    // Builds `count` parked bullets tagged by the pool's side: a fast-moving sphere trigger on
    // `layer` (named kBulletLayerName, ignoring itself) with a short glowing tracer, and fills
    // both lists. Set `red_team` first.
    void Populate(int count, int layer);

    // Fires the next bullet of the ring from `pos` with Euler angles (uniform in [-spread,
    // spread + 1], target_rot + 180 + uniform in [-1.5, 1.5], 0) degrees. `bot_rot` is not used.
    // `damage` is whole. "Pool not defined" (error) when the ring is empty or broken.
    // `pellet` marks the bullet as one pellet of a shotgun spread.
    void ShootBullet(const std::string& bot_name, int damage, GameObject* parent, const Vector3& pos, float spread,
                     float bot_rot, float target_rot, bool grey, bool pellet = false);
};

}  // namespace hf
