#pragma once
// Object tags the game compares as exact strings, and the names of its own physics layers.
namespace hf::tags {
extern const char* const Red;
extern const char* const Blue;
extern const char* const NoSide;
extern const char* const Player;
extern const char* const Bullet;
extern const char* const BulletRed;
extern const char* const BulletBlue;
extern const char* const BulletGrey;
extern const char* const PoisonBlue;
extern const char* const PoisonRed;
extern const char* const Heal;
extern const char* const Assistor;
extern const char* const Grass;
extern const char* const Wall;
extern const char* const Ground;
extern const char* const TrainArea;
}  // namespace hf::tags
