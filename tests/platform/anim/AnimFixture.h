#pragma once
// An engine with the animation service and helpers to build small animated objects.
#include <memory>
#include <string>

#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/RigLayer.h"
#include "support/EngineFixture.h"

namespace hf::testing {

class AnimFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<AnimationService>();
    }

    // A root object with an animator running `controller`, and one child per name in `children`.
    Animator& Animated(Scene& s, std::shared_ptr<const AnimatorController> controller,
                       std::initializer_list<const char*> children = {}, const std::string& name = "animated") {
        GameObject& root = s.CreateGameObject(name);
        for (const char* child : children) s.CreateGameObject(child, &root.transform());
        return root.AddComponent<Animator>(std::move(controller));
    }

    static Transform& Child(Animator& a, const char* path) { return *a.transform().Find(path); }
};

}  // namespace hf::testing
