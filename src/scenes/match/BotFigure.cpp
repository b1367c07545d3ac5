/*
 * Builds a low-poly humanoid from scaled boxes, spheres and cylinders, and supplies the animation
 * controller that moves it. Body parts collect lists of pieces in their bone's own space, and each
 * list is grouped by paint and merged, giving one renderer per paint in use. The hero number is
 * wrapped into range when building starts; the part helpers then compare it directly to pick
 * proportions, headgear and gun. The controller addresses bones by path, so the names given while
 * building and the paths in the poses must stay identical.
 */
#include "scenes/match/BotFigure.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hf {
namespace {

// The values index both the palette and the buckets in Dress, so their order must match the
// palette initializer in BotFigure::Build. kPaintCount stays last because it sizes both arrays.
enum Paint { kTeam, kAccent, kSkin, kDark, kLight, kPaintCount };

// The scale is already baked into `mesh`, so `at` and `euler` are pure placement in the bone's
// space, with `euler` turning the piece about its own centre.
struct Piece {
    std::shared_ptr<Mesh> mesh;
    Vector3 at;
    Vector3 euler{0.0f};
    Paint paint = kTeam;
};

struct Palette {
    std::array<Color, kPaintCount> colors;
};

// Low-poly shared shapes: every figure uses the same few meshes.
std::shared_ptr<Mesh> Cube() {
    static const auto mesh = Mesh::Box();
    return mesh;
}
std::shared_ptr<Mesh> Ball() {
    // A radius of 0.5 gives a diameter of 1, so the `size` passed to Shape reads directly as the
    // finished extents.
    static const auto mesh = Mesh::Sphere(0.5f, 10, 7);
    return mesh;
}
std::shared_ptr<Mesh> Tube() {
    static const auto mesh = Mesh::Cylinder(0.5f, 1.0f, 8);
    return mesh;
}

// A piece of `shape` scaled to `size`, placed at `at` turned by `euler`.
Piece Shape(const std::shared_ptr<Mesh>& shape, const Vector3& size, const Vector3& at, Paint paint,
            const Vector3& euler = Vec3::zero) {
    const Matrix4x4 m = glm::scale(Matrix4x4(1.0f), size);
    auto mesh = Mesh::Combine({{shape, m}});
    return {std::move(mesh), at, euler, paint};
}
Piece Block(const Vector3& size, const Vector3& at, Paint paint, const Vector3& euler = Vec3::zero) {
    return Shape(Cube(), size, at, paint, euler);
}

// A box of `thickness` reaching from `from` to `to`.
Piece Limb(const Vector3& from, const Vector3& to, float thickness, Paint paint) {
    // The box is stretched along y first and then turned from up onto `along`, so the order of the
    // product matters. The turn is baked into the mesh, which is why the piece's euler stays zero.
    // The ends must differ, since a zero length cannot be normalized. From (0.35, -0.18, 0.08) to
    // (0.1, -0.14, 0.3) the box is about 0.34 long, centred at (0.225, -0.16, 0.19).
    const Vector3 along = to - from;
    const Quaternion turn = Quat::FromToRotation(Vec3::up, glm::normalize(along));
    return {Mesh::Combine({{Cube(), glm::mat4_cast(turn) * glm::scale(Matrix4x4(1.0f),
                                                                        {thickness, glm::length(along), thickness})}}),
            (from + to) * 0.5f, Vec3::zero, paint};
}

// One renderer per paint under `bone`, holding every piece of that paint merged.
void Dress(GameObject& bone, const std::vector<Piece>& pieces, const Palette& palette,
           std::vector<MeshRenderer*>* teamParts) {
    std::array<std::vector<CombineInstance>, kPaintCount> byPaint;
    for (const Piece& p : pieces) {
        // Rotation applies before translation, so a tilted piece turns in place instead of
        // swinging round the bone's origin.
        const Matrix4x4 m = glm::translate(Matrix4x4(1.0f), p.at) * glm::mat4_cast(Quat::Euler(p.euler));
        byPaint[p.paint].push_back({p.mesh, m});
    }
    for (int paint = 0; paint < kPaintCount; ++paint) {
        // A paint without pieces gets no material and no renderer, so it adds no draw.
        if (byPaint[paint].empty()) continue;
        auto material = Material::Create(palette.colors[paint]);
        material->smoothness = paint == kDark ? 0.45f : 0.15f;
        auto& r = bone.AddComponent<MeshRenderer>(Mesh::Combine(byPaint[paint]), std::move(material));
        if (paint == kTeam && teamParts) teamParts->push_back(&r);
    }
}

// The new object's origin is the pivot its pieces turn about, so `local` places the joint, not the
// middle of the part.
GameObject& Bone(GameObject& parent, const char* name, const Vector3& local) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    return o;
}

// Build per hero: shoulder half-width, chest size.
struct Build {
    float shoulder;
    Vector3 chest;
};
// Expects a wrapped hero number: 0 and 3 share the default build, and an unwrapped 5 would land
// there too instead of on 1.
Build BuildOf(int hero) {
    switch (hero) {
        case 1: return {0.27f, {0.44f, 0.52f, 0.28f}};
        case 2: return {0.36f, {0.62f, 0.58f, 0.38f}};
        default: return {0.31f, {0.52f, 0.55f, 0.32f}};
    }
}

void AddTorso(GameObject& figure, int hero, const Palette& palette, std::vector<MeshRenderer*>* team) {
    const Build b = BuildOf(hero);
    // Sizes follow the chest so the parts fit every build. The dark belt is 0.02 deeper than the
    // chest, standing out 0.01 at front and back, and the accent plate reaches 0.03 past the
    // chest's front face.
    std::vector<Piece> pieces = {
        Block(b.chest, {0.0f, -0.12f, 0.0f}, kTeam),
        Block({b.chest.x * 0.85f, 0.24f, b.chest.z * 0.9f}, {0.0f, -0.5f, 0.0f}, kTeam),
        Block({b.chest.x * 0.9f, 0.07f, b.chest.z + 0.02f}, {0.0f, -0.4f, 0.0f}, kDark),
        Block({b.chest.x * 0.6f, 0.26f, 0.04f}, {0.0f, -0.08f, b.chest.z * 0.5f + 0.01f}, kAccent),
        Block({0.16f, 0.1f, 0.18f}, {0.0f, 0.2f, 0.0f}, kSkin),  // neck
    };
    if (hero == 0 || hero == 2) {
        for (float side : {-1.0f, 1.0f}) {
            pieces.push_back(Block({0.2f, 0.1f, 0.26f}, {side * b.shoulder, 0.14f, 0.0f}, kAccent, {0, 0, side * -12.0f}));
        }
    }
    // The pack's centre lies half its depth behind the chest's back face, so the two just touch:
    // with a chest depth of 0.32 it spans z -0.30 to -0.16.
    if (hero == 3) pieces.push_back(Block({0.3f, 0.36f, 0.14f}, {0.0f, -0.1f, -b.chest.z * 0.5f - 0.07f}, kDark));
    Dress(figure, pieces, palette, team);
}

// Eyes, brows and mouth on the front (+z) of a skin-coloured head, then the hero's headgear.
void AddHead(GameObject& head, int hero, const Palette& palette) {
    std::vector<Piece> pieces = {Shape(Ball(), {0.36f, 0.38f, 0.34f}, Vec3::zero, kSkin)};
    for (float side : {-1.0f, 1.0f}) {
        pieces.push_back(Block({0.07f, 0.06f, 0.03f}, {side * 0.075f, 0.03f, 0.158f}, kLight));
        // The pupils must stand in front of the whites to be seen: they reach z 0.185, the whites
        // 0.173.
        pieces.push_back(Block({0.035f, 0.04f, 0.02f}, {side * 0.07f, 0.028f, 0.175f}, kDark));
        pieces.push_back(Block({0.09f, 0.022f, 0.03f}, {side * 0.075f, 0.085f, 0.158f}, kDark, {0, 0, side * -8.0f}));
    }
    pieces.push_back(Block({0.1f, 0.022f, 0.03f}, {0.0f, -0.085f, 0.15f}, kDark));
    switch (hero) {
        case 0:
            pieces.push_back(Shape(Ball(), {0.4f, 0.26f, 0.38f}, {0.0f, 0.1f, -0.01f}, kAccent));
            pieces.push_back(Block({0.3f, 0.05f, 0.06f}, {0.0f, 0.125f, 0.17f}, kDark));  // visor brim
            break;
        case 1:
            // Fins shrink, sink and lean further back along the head: heights 0.3, 0.25 and 0.2 at
            // tilts of -15, -35 and -55 degrees.
            for (int i = 0; i < 3; ++i) {
                pieces.push_back(Block({0.05f, 0.3f - i * 0.05f, 0.14f}, {0.0f, 0.24f - i * 0.03f, 0.05f - i * 0.12f},
                                       kAccent, {-15.0f - i * 20.0f, 0, 0}));
            }
            break;
        case 2:
            // The mane is wider than the head but ends at z 0.06, well behind the face at about
            // 0.17, so it frames the face without covering it.
            pieces.push_back(Shape(Ball(), {0.52f, 0.5f, 0.3f}, {0.0f, 0.02f, -0.09f}, kAccent));
            break;
        default:
            pieces.push_back(Shape(Tube(), {0.56f, 0.03f, 0.56f}, {0.0f, 0.15f, 0.0f}, kDark));
            pieces.push_back(Shape(Tube(), {0.3f, 0.16f, 0.3f}, {0.0f, 0.24f, 0.0f}, kAccent));
            pieces.push_back(Block({0.07f, 0.07f, 0.16f}, {0.0f, -0.02f, 0.22f}, kLight, {12.0f, 0, 0}));  // beak
            break;
    }
    // No head piece uses the team paint, so there is nothing to report for repainting.
    Dress(head, pieces, palette, nullptr);
}

// `side` is the signed x offset of the hip, not a plain -1 or 1. The bone sits at the hip so that
// a pose swings the whole leg; the sole ends at -0.6 - 0.9 = -1.5, which puts the feet 1.5 below
// the figure's origin.
void AddLeg(GameObject& figure, const char* name, float side, const Palette& palette, std::vector<MeshRenderer*>* team) {
    GameObject& hip = Bone(figure, name, {side, -0.6f, 0.0f});
    Dress(hip,
          {Block({0.19f, 0.78f, 0.22f}, {0.0f, -0.4f, 0.0f}, kTeam),
           Block({0.2f, 0.14f, 0.32f}, {0.0f, -0.83f, 0.04f}, kDark)},
          palette, team);
}

// The gun bone sits in the chest: arms reach from the shoulders to the grip and the fore-end,
// so aiming turns arms, hands and gun together. Returns the muzzle.
GameObject& AddArmsAndGun(GameObject& figure, int hero, const Palette& palette, std::vector<MeshRenderer*>* team) {
    const Build b = BuildOf(hero);
    GameObject& gun = Bone(figure, "Gun", {0.0f, -0.05f, 0.0f});
    const float barrel = hero == 1 ? 0.18f : (hero == 2 ? 0.5f : (hero == 3 ? 0.3f : 0.46f));
    const Vector3 grip{0.1f, -0.14f, 0.3f};
    // The front hand slides forward with barrel length, from z 0.466 for hero 1 to 0.69 for hero
    // 2. Both this point and `grip` serve as arm end and hand position, so moving one moves the
    // two together.
    const Vector3 fore{0.08f, -0.09f, 0.34f + barrel * 0.7f};
    std::vector<Piece> metal = {
        Block({0.09f, 0.12f, 0.36f}, {0.1f, -0.08f, 0.38f}, kDark),
        Block({0.07f, 0.07f, barrel}, {0.1f, -0.06f, 0.56f + barrel * 0.5f}, kDark),
        Block({0.03f, 0.05f, 0.03f}, {0.1f, 0.0f, 0.3f}, kDark),
        Block({0.1f, 0.03f, 0.12f}, {0.1f, -0.02f, 0.42f}, kAccent),
    };
    if (hero != 1) metal.push_back(Block({0.07f, 0.1f, 0.22f}, {0.1f, -0.12f, 0.13f}, kDark));  // stock
    Dress(gun, metal, palette, nullptr);
    std::vector<Piece> arms;
    // Arm points are in the gun bone's space, which lies 0.05 below the figure's origin, so the
    // shoulders sit at 0.13 in the figure, close to the shoulder plates at 0.14.
    const Vector3 shoulderR{b.shoulder, 0.18f, 0.0f};
    const Vector3 shoulderL{-b.shoulder, 0.18f, 0.0f};
    const Vector3 elbowR{b.shoulder + 0.04f, -0.18f, 0.08f};
    const Vector3 elbowL{-b.shoulder + 0.02f, -0.16f, 0.22f};
    arms.push_back(Limb(shoulderR, elbowR, 0.13f, kTeam));
    arms.push_back(Limb(elbowR, grip, 0.11f, kTeam));
    arms.push_back(Limb(shoulderL, elbowL, 0.13f, kTeam));
    arms.push_back(Limb(elbowL, fore, 0.11f, kTeam));
    Dress(gun, arms, palette, team);
    Dress(gun, {Block({0.1f, 0.1f, 0.11f}, grip, kSkin), Block({0.1f, 0.09f, 0.12f}, fore, kSkin)}, palette, nullptr);
    // The barrel ends at 0.56 + barrel, so the muzzle sits 0.02 beyond its tip.
    return Bone(gun, "Muzzle", {0.1f, -0.06f, 0.58f + barrel});
}

}  // namespace

Color BotFigure::Accent(int hero) {
    static const std::array<Color, kHeroLooks> accents{{{1.0f, 0.6f, 0.12f, 1.0f},
                                                         {0.2f, 0.85f, 0.75f, 1.0f},
                                                         {1.0f, 0.8f, 0.2f, 1.0f},
                                                         {0.62f, 0.36f, 0.9f, 1.0f}}};
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: -1 gives 3, and 5 gives 1.
    return accents[static_cast<size_t>(((hero % kHeroLooks) + kHeroLooks) % kHeroLooks)];
}

Color BotFigure::Skin() { return {0.93f, 0.76f, 0.62f, 1.0f}; }
Color BotFigure::Dark() { return {0.13f, 0.14f, 0.16f, 1.0f}; }
Color BotFigure::Light() { return {0.96f, 0.96f, 0.94f, 1.0f}; }

// Appends four renderers to `teamParts` (torso, two legs, arms) without clearing what the list
// already holds.
GameObject& BotFigure::Build(GameObject& model, int hero, const Color& team, std::vector<MeshRenderer*>* teamParts) {
    hero = ((hero % kHeroLooks) + kHeroLooks) % kHeroLooks;
    // Listed in the order of Paint; swapping entries would recolour the wrong pieces.
    const Palette palette{{team, Accent(hero), Skin(), Dark(), Light()}};
    GameObject& figure = Bone(model, "Figure", Vec3::zero);
    AddTorso(figure, hero, palette, teamParts);
    AddHead(Bone(figure, "Head", {0.0f, 0.45f, 0.0f}), hero, palette);
    // Hip spacing scales with the chest. The narrowest build gives 0.114, which still keeps the
    // 0.2 wide feet from overlapping.
    const float hips = BuildOf(hero).chest.x * 0.26f;
    AddLeg(figure, "LegL", -hips, palette, teamParts);
    AddLeg(figure, "LegR", hips, palette, teamParts);
    return AddArmsAndGun(figure, hero, palette, teamParts);
}

// The controller is built on the first call and shared by later callers. Its paths start at the
// object holding the Animator, which must therefore be the `model` given to Build.
std::shared_ptr<const AnimatorController> BotFigure::Controller() {
    // A stride of two steps covers about 1.6 units with legs of 0.8 swinging 30 degrees.
    constexpr float kCycle = 1.6f / kWalkSpeed;
    // One step, about 0.23 s of a 0.46 s cycle. The legs swap extremes here, and the pose at
    // kCycle repeats the one at 0 so the loop closes without a jump.
    constexpr float kHalf = kCycle * 0.5f;
    // Death tips the body past flat to -94 degrees, rebounds to -88 and settles at -90, with the
    // origin lowered 1.25 to lie 0.25 above the ground. Leaving "dead" takes both "dead" false and
    // "run" true, so clearing "dead" alone keeps the figure lying. A flinch plays to its end
    // before returning to "run" or "idle", unless death interrupts it.
    static const auto controller = AnimatorController::Builder()
        .Bool("run").Bool("dead").Trigger("hit")
        .State("idle", 0.5f).Loop().Move("Figure", Vec3::zero, Vec3::zero, 0.0f, 0.1f)
        .State("run", kCycle).Loop()
            .Move("Figure", Vec3::zero, {0.0f, 0.03f, 0.0f}, 0.0f, kHalf * 0.5f, Easing::SmoothStep)
            .Move("Figure", {0.0f, 0.03f, 0.0f}, Vec3::zero, kHalf * 0.5f, kHalf, Easing::SmoothStep)
            .Pose(0.0f, {{"Figure/LegL", {30, 0, 0}}, {"Figure/LegR", {-30, 0, 0}}, {"Figure", {4, 0, 0}}})
            .Pose(kHalf, {{"Figure/LegL", {-30, 0, 0}}, {"Figure/LegR", {30, 0, 0}}, {"Figure", {4, 0, 0}}})
            .Pose(kCycle, {{"Figure/LegL", {30, 0, 0}}, {"Figure/LegR", {-30, 0, 0}}, {"Figure", {4, 0, 0}}})
        .State("flinch", 0.22f)
            .Pose(0.0f, {}).Pose(0.06f, {{"Figure", {-10, 0, 6}}, {"Figure/Head", {-14, 0, 0}}})
            .Pose(0.22f, {}).PoseEasing(Easing::EaseOut)
        .State("dead", 1.0f)
            .MoveTo("Figure", {0.0f, -0.45f, 0.0f}, 0.0f, 0.25f, Easing::EaseIn)
            .MoveTo("Figure", {0.0f, -1.25f, -0.1f}, 0.25f, 0.7f, Easing::EaseIn)
            .Pose(0.0f, {})
            .Pose(0.25f, {{"Figure", {-15, 0, 0}}, {"Figure/LegL", {-50, 0, 0}}, {"Figure/LegR", {-40, 0, 0}},
                          {"Figure/Gun", {40, 0, 10}}})
            .Pose(0.7f, {{"Figure", {-94, 0, 8}}, {"Figure/LegL", {-12, 0, 4}}, {"Figure/LegR", {-6, 0, -6}},
                         {"Figure/Gun", {95, 0, 35}}, {"Figure/Head", {0, 25, 0}}})
            .Pose(0.85f, {{"Figure", {-88, 0, 8}}, {"Figure/LegL", {-12, 0, 4}}, {"Figure/LegR", {-6, 0, -6}},
                          {"Figure/Gun", {95, 0, 35}}, {"Figure/Head", {0, 25, 0}}})
            .Pose(1.0f, {{"Figure", {-90, 0, 8}}, {"Figure/LegL", {-12, 0, 4}}, {"Figure/LegR", {-6, 0, -6}},
                         {"Figure/Gun", {95, 0, 35}}, {"Figure/Head", {0, 25, 0}}})
            .PoseEasing(Easing::EaseIn)
        .AnyState("dead").OnBool("dead", true)
        .Transition("dead", "run").OnBool("run", true).OnBool("dead", false).Duration(0.2f)
        .Transition("idle", "flinch").OnTrigger("hit")
        .Transition("run", "flinch").OnTrigger("hit")
        .Transition("flinch", "run").OnBool("run", true).ExitTime(1.0f).Duration(0.1f)
        .Transition("flinch", "idle").ExitTime(1.0f).Duration(0.1f)
        .Transition("idle", "run").OnBool("run", true).Duration(0.2f)
        .Transition("run", "idle").OnBool("run", false).Duration(0.2f)
        .Build();
    return controller;
}

}  // namespace hf
