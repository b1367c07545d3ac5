#pragma once
// A headless engine with one scene built by the test, stepped by hand at a fixed frame time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/UiSound.h"

namespace hf::testing {

// A shared journal that test components write their callbacks into.
using Journal = std::vector<std::string>;

inline constexpr double kFrame = 1.0 / 60.0;

class EngineFixture : public ::testing::Test {
protected:
    // A test starts with no interface-sound hook: a game run in this process earlier installs one.
    void SetUp() override {
        UiSound::SetHook({});
        engine_ = std::make_unique<Engine>(EngineConfig{});
    }
    void TearDown() override {
        engine_.reset();
        LayerMask::ResetNames();
    }

    // Registers `name` with `build` and makes it the active scene at once.
    Scene& Load(const std::function<void(Scene&)>& build, const std::string& name = "test") {
        engine_->scenes().Register(name, build);
        engine_->scenes().LoadNow(name);
        return *engine_->activeScene();
    }
    Scene& LoadEmpty() {
        return Load([](Scene&) {});
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
    }
    Scene& scene() { return *engine_->activeScene(); }
    Engine& engine() { return *engine_; }

    // Declared before the engine so components writing to it in OnDestroy find it alive.
    Journal journal;
    std::unique_ptr<Engine> engine_;
};

}  // namespace hf::testing
