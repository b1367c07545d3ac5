/*
 * Sets a scene's occluder mask to the default raycast layers minus the weapon, bullet and
 * aim-assist layers.
 */
#include "scenes/match/TagSight.h"

#include "game/player/HeroRig.h"
#include "platform/physics/Physics.h"
#include "platform/render/WorldOcclusion.h"
#include "scenes/match/BotTemplate.h"
#include "scenes/match/MatchScene.h"

namespace hf {

void TagSight::Apply(Scene& scene) {
    // Default options, read just for their layer numbers; a hero rig built with other layers would
    // not match this mask.
    const HeroRigOptions rig;
    const LayerMaskBits passThrough = LayerMask::Bit(rig.weaponLayer) | LayerMask::Bit(rig.bulletLayer) |
                                      LayerMask::Bit(MatchScene::kBotBulletLayer) |
                                      LayerMask::Bit(BotTemplate::kAssistorLayer);
    WorldOcclusion::Of(scene).occluderMask = Physics::DefaultRaycastLayers & ~passThrough;
}

}  // namespace hf
