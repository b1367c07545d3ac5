#pragma once
// Which layers hide the bots' name tags from the hero: the level's. The hero's gun, the bullets
// of either side and the bots' aim-assist capsules never do (most of them are triggers, which
// never hide a tag anyway; the mask says so for any that are not).
namespace hf {

class Scene;

class TagSight {
public:
    static void Apply(Scene& scene);
};

}  // namespace hf
