/*
 * Builds the animation graph on the first call and returns that same shared instance on every
 * later one.
 */
#include "game/weapons/GunAnimator.h"

namespace hf {

std::shared_ptr<const AnimatorController> GunAnimator::Controller() {
    // No transition leads into "ulti", so it has to be played directly, with its bool true or it
    // drops back to "base". There the model returns to rest within 0.1 s, clearing what the kick
    // left.
    static const auto controller = AnimatorController::Builder()
        .Bool("ulti").Bool("animation")
        .State("base", 1.0f).Loop()
            .ScaleTo("Model", Vector3(1.0f), 0.0f, 0.1f)
            .RotateTo("Model", Vector3(0.0f), 0.0f, 0.1f)
        .State("ulti", 0.2f).Loop()
            .Scale("Model", Vector3(1.0f), Vector3(1.12f), 0.0f, 0.05f, Easing::EaseOut)
            .Scale("Model", Vector3(1.12f), Vector3(1.0f), 0.05f, 0.2f)
            .Rotate("Model", Vector3(-14.0f, 0.0f, 4.0f), Vector3(0.0f, 0.0f, -4.0f), 0.0f, 0.2f, Easing::EaseOut)
        .State("fire", 0.12f).Loop()
            .Rotate("Model", Vector3(-5.0f, 0.0f, 0.0f), Vector3(0.0f), 0.0f, 0.12f)
        .Transition("ulti", "base").OnBool("ulti", false)
        .Transition("base", "fire").OnBool("animation", true)
        .Transition("fire", "base").OnBool("animation", false)
        .Build();
    return controller;
}

}  // namespace hf
