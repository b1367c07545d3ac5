// One animation phase of a match's worth of capsule-and-box figures: each runs a walk pose and
// a HUD-style fade, and aims two bones through a rig layer.
#include <benchmark/benchmark.h>

#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/RigLayer.h"
#include "platform/core/Core.h"

namespace {

using namespace hf;

// The keys "LegL", "Body/ArmL" and "Body/Label" are paths from the animated root, so they must
// match the child names created in the benchmark below. The "run" poses at 0 and 0.8 s are the
// same, which lets the loop wrap without a jump. Nothing in this benchmark sets the "dead" flag.
std::shared_ptr<const AnimatorController> Figure() {
    return AnimatorController::Builder()
        .State("run", 0.8f).Loop()
        .Pose(0.0f, {{"LegL", {30, 0, 0}}, {"LegR", {-30, 0, 0}}, {"Body/ArmL", {-20, 0, 0}}})
        .Pose(0.4f, {{"LegL", {-30, 0, 0}}, {"LegR", {30, 0, 0}}, {"Body/ArmL", {20, 0, 0}}})
        .Pose(0.8f, {{"LegL", {30, 0, 0}}, {"LegR", {-30, 0, 0}}, {"Body/ArmL", {-20, 0, 0}}})
        .Scale("Body/Label", Vec3::one, Vector3(1.2f), 0.0f, 0.4f, Easing::SmoothStep)
        .Event(0.2f, "Step")
        .State("dead", 1.0f).Pose(0.0f, {}).Pose(0.6f, {{"Body", {-90, 0, 0}}})
        .AnyState("dead").OnBool("dead", true)
        .Build();
}

void BM_AnimationPhaseOfFigures(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    // The second argument 0 leaves the service out: the cost of the frame around it.
    if (state.range(1) != 0) engine.AddService<AnimationService>();
    const int count = static_cast<int>(state.range(0));
    // One const controller is built once and handed to every Animator, so the building cost stays
    // out of the timed loop.
    const auto controller = Figure();
    engine.scenes().Register("figures", [&](Scene& s) {
        Transform& target = s.CreateGameObject("lookTarget").transform();
        for (int i = 0; i < count; ++i) {
            GameObject& root = s.CreateGameObject("bot");
            // The figures stand in rows of 20, two units apart. The integer division happens
            // before the cast: figure 45 lands at x = 10, z = 4.
            root.transform().SetPosition(Vector3(static_cast<float>(i % 20) * 2.0f, 0, static_cast<float>(i / 20) * 2.0f));
            Transform& body = s.CreateGameObject("Body", &root.transform()).transform();
            s.CreateGameObject("LegL", &root.transform());
            s.CreateGameObject("LegR", &root.transform());
            Transform& arm = s.CreateGameObject("ArmL", &body).transform();
            Transform& head = s.CreateGameObject("Head", &body).transform();
            s.CreateGameObject("Label", &body);
            Animator& a = root.AddComponent<Animator>(controller);
            // An empty handler gives the "Step" event at 0.2 s something to call without adding
            // work of its own.
            a.BindEvent("Step", [] {});
            RigLayer& rig = root.AddComponent<RigLayer>();
            rig.weight = 0.7f;
            rig.AddAim(arm, target);
            rig.AddAim(head, target);
        }
    });
    engine.scenes().LoadNow("figures");
    // At 1/60 s a step, the 0.8 s run loop takes 48 iterations.
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.SetLabel("figures, animated");
}
// The gap between the {200, 1} and {200, 0} results is what the animation service costs for 200
// figures.
BENCHMARK(BM_AnimationPhaseOfFigures)
    ->Args({20, 1})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
