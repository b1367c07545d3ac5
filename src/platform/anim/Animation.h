#pragma once
// Everything of the animation layer a scene or a game component usually needs.
//
// Scene code builds a controller once and hands it to the animators that run it (the
// AnimationService in the engine advances them every frame):
//
//     // The match opening: the camera flies in, then the HUD slides up once "start" is set.
//     auto cam = AnimatorController::Builder()
//         .State("intro", 3.0f).Move("", {0, 12, -20}, {0, 2, -4}, 0.0f, 3.0f, Easing::SmoothStep)
//         .Build();
//     camera.AddComponent<Animator>(cam);
//     auto hud = AnimatorController::Builder()
//         .State("wait", 1.0f).Loop().Hide("Top")
//         .State("start", 0.5f).Show("Top").Move("Top", {0, 200, 0}, {0, 0, 0}, 0.0f, 0.5f, Easing::EaseOut)
//         .State("idle", 1.0f).Loop()
//         .State("revive", 0.3f).Show("Revive").Fade("Revive", 0.0f, 1.0f, 0.0f, 0.3f)
//         .State("revived", 0.3f).FadeTo("Revive", 0.0f, 0.0f, 0.3f).Hide("Revive", 0.3f)
//         .Transition("wait", "start").OnBool("start", true)
//         .Transition("start", "idle")                             // after it has played once
//         .Transition("idle", "revive").OnBool("revive", true)
//         .Transition("revive", "revived").OnBool("revive", false)
//         .Transition("revived", "idle")
//         .Build();
//     hudObject.AddComponent<Animator>(hud);
//     // game code: Destroy(*camAnimator) stops the camera where it is; hudAnim->SetBool("start", true)
//
//     // A bot figure: a looping walk, a death pose from any state, and an aiming rig.
//     auto bot = AnimatorController::Builder()
//         .State("run", 0.8f).Loop()
//             .Pose(0.0f, {{"LegL", {30, 0, 0}}, {"LegR", {-30, 0, 0}}})
//             .Pose(0.4f, {{"LegL", {-30, 0, 0}}, {"LegR", {30, 0, 0}}})
//             .Pose(0.8f, {{"LegL", {30, 0, 0}}, {"LegR", {-30, 0, 0}}})
//             .Event(0.4f, "Step")
//         .State("dead", 1.0f).Pose(0.0f, {}).Pose(0.6f, {{"Body", {-90, 0, 0}}}).PoseEasing(Easing::EaseIn)
//         .AnyState("dead").OnBool("dead", true)
//         .Transition("dead", "run").OnBool("run", true).OnBool("dead", false).Duration(0.2f)
//         .Build();
//     Animator& anim = model.AddComponent<Animator>(bot);
//     anim.BindEvent("Step", [&footsteps] { footsteps.Play(); });   // a public operation
//     RigLayer& arms = model.AddComponent<RigLayer>();
//     arms.AddAim(*model.transform().Find("Body/ArmR"), lookTarget);
//     arms.weight = 0.0f;  // RigController eases it toward 1 to raise the gun
//
// A controller can also come from a content file (AnimatorControllerFile).
#include "platform/anim/AnimationService.h"
#include "platform/anim/AnimationTracks.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorControllerFile.h"
#include "platform/anim/Easing.h"
#include "platform/anim/RigLayer.h"
