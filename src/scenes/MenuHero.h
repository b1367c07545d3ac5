#pragma once
// A hero figure for the menu stage, in the hero's colour, standing at ease.
namespace hf {

class GameObject;
class Scene;

GameObject& BuildMenuHero(Scene& scene, GameObject& parent, int hero);

}  // namespace hf
