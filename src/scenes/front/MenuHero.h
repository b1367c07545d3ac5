#pragma once
// The hero as the menu shows it: the same figure and colours as in a match and on the results
// podium (BotFigure, on the blue side), turning slowly on the stage, and its portrait, drawn
// from that figure's head: its face, its headgear and its accent colour.
#include "platform/core/Color.h"
#include "platform/ui/Sprite.h"

namespace hf {

class GameObject;
class Scene;

// The hero's own colour (its accent on the figure, its card and portrait).
Color MenuHeroColor(int hero);

GameObject& BuildMenuHero(Scene& scene, GameObject& parent, int hero);

// The head of hero `hero`'s figure, seen from the front, on a disc of the side's colour.
SpriteRef HeroPortrait(int hero);

}  // namespace hf
