#pragma once
// A hero figure for the menu stage, in the hero's colour, standing at ease.
#include "platform/core/Color.h"

namespace hf {

class GameObject;
class Scene;

// The hero's own colour (body, card and portrait).
Color MenuHeroColor(int hero);

GameObject& BuildMenuHero(Scene& scene, GameObject& parent, int hero);

}  // namespace hf
