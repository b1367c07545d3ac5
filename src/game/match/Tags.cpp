/*
 * Defines the pointers the header declares, so code that includes it shares one definition of each
 * tag; both the text and the pointer are const, so no tag can be reassigned at run time.
 */
#include "game/match/Tags.h"

namespace hf::tags {
const char* const Red = "Red";
const char* const Blue = "Blue";
const char* const NoSide = "?";
const char* const Player = "Player";
const char* const Bullet = "Bullet";
const char* const BulletRed = "BulletRed";
const char* const BulletBlue = "BulletBlue";
const char* const BulletGrey = "BulletGrey";
const char* const PoisonBlue = "PoisonBlue";
const char* const PoisonRed = "PoisonRed";
const char* const Heal = "Heal";
const char* const Assistor = "Assistor";
const char* const Grass = "Grass";
const char* const Wall = "Wall";
const char* const Ground = "Ground";
const char* const TrainArea = "TrainArea";
}  // namespace hf::tags
