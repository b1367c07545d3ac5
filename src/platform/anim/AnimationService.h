#pragma once
// Plays every Animator and RigLayer of the active scene once a frame, in the engine's
// animation phase (after Update and the timed routines, before LateUpdate), with the scaled
// frame time: at timeScale 0 nothing moves.
//
// Order within the phase: animators in creation order, then rig layers in creation order (so
// a rig aims the animated pose). Only components enabled and active in the hierarchy, and not
// being destroyed, take part: an animator removed with Destroy stops at once, and what it
// animated stays where it was. Animators or layers made by an animation event join next
// frame. Main thread only.
//
// Animators and rig layers keep themselves on their scene's lists (LiveComponents), so a
// frame costs what is animated, not the size of the scene.
#include <vector>

#include "platform/core/Engine.h"

namespace hf {

class Animator;
class RigLayer;

class AnimationService final : public EngineService {
public:
    void Animate(Scene& scene, float dt) override;

private:
    std::vector<Animator*> animators_;  // this frame's snapshots, storage kept
    std::vector<RigLayer*> rigs_;
};

}  // namespace hf
