#pragma once
// The toxic bag of a thrower: a hand (its throw animation raises "ActivateBag" then "ThrowBag"
// for the SkillAnimationHandler), the bag in it (hidden until thrown; a falling body whose only
// colliders are triggers, so it passes through everything until its trigger meets "Ground"),
// and its poison cloud (a trigger sphere with a PoisonProp and the gas, kept at the scene's
// root so it stays where the bag landed). Tags, damage, size and timing come from content.
#include "game/skills/SkillTuning.h"
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace hf {

class GameObject;
class Player;
class BagThrower;

class SkillRig {
public:
    // The player's bag, in a hand at the lower left of the first-person view; it throws along
    // the view. Null when the player has no camera.
    static BagThrower* AddPlayerBag(Player& player, const ToxicBagTuning& tuning);
    // A bag for a bot built by `bot` (its "Body" carries the Enemy and BotBehaviour).
    static Prefab WithBag(Prefab bot, const ToxicBagTuning& tuning);
};

}  // namespace hf
