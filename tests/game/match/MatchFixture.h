#pragma once
// A headless engine with physics and fresh match statics, and a match controller whose HUD
// records the declared result (UI::win / UI::lose).
#include <gtest/gtest.h>

#include "game/bots/BotFixture.h"
#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "platform/physics/PhysicsService.h"
#include "support/EngineFixture.h"

namespace hf::testing {

class MatchFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<PhysicsService>();
        ResetMatchStatics();
    }
    void TearDown() override {
        ResetMatchStatics();
        EngineFixture::TearDown();
    }

    // Call inside a scene build.
    GameController& Controller(Scene& s) {
        GameObject& go = s.CreateGameObject("GameController");
        controller = &go.AddComponent<GameController>();
        controller->active = true;
        controller->ui = &go.AddComponent<UI>();
        return *controller;
    }
    static int Frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.5); }

    GameController* controller = nullptr;
};

}  // namespace hf::testing
