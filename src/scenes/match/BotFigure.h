#pragma once
// The primitive-built figure of a bot or a hero on the podium: hips, chest and legs in the
// side's colour, a head with a face (eyes, brows, mouth), arms whose hands hold the gun in both
// hands, and one silhouette and accent colour per hero so a player tells the heroes apart at a
// glance: 0 a visored helmet and shoulder plates (orange), 1 a crest of tall fins (teal), 2 a
// broad build with a mane (gold), 3 a wide-brimmed hat and a beaked mask (purple).
//
// Pieces that move together and share a paint are merged into one mesh, so a figure is about
// fifteen low-poly draws. Bones: "Figure" (the whole body), "Figure/Head", "Figure/LegL",
// "Figure/LegR" and "Figure/Gun" (the arms, hands and gun, turned by the aiming rig), with the
// muzzle under the gun.
#include <memory>
#include <vector>

#include "platform/core/Color.h"

namespace hf {

class AnimatorController;
class GameObject;
class MeshRenderer;

class BotFigure {
public:
    static constexpr int kHeroLooks = 4;
    // Ground speed the walk cycle is timed for (a bot's navigation speed), units/s.
    static constexpr float kWalkSpeed = 3.5f;

    static Color Accent(int hero);
    // The paints every figure shares: face, dark parts (eyes, brows, gun), light parts (eye whites).
    static Color Skin();
    static Color Dark();
    static Color Light();

    // Builds the figure under `model` (the figure's origin is 1.5 above the feet) and returns
    // the muzzle. Pieces in the side's colour are painted `team` and listed in `teamParts`
    // when it is given, for the team tint to repaint.
    static GameObject& Build(GameObject& model, int hero, const Color& team,
                             std::vector<MeshRenderer*>* teamParts = nullptr);

    // "run" walks with the stride timed to kWalkSpeed; the "hit" trigger flinches; "dead"
    // buckles the knees, drops the gun and falls back to lie flat on the ground.
    static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace hf
