#pragma once
// A headless engine with the game's content, scenes and the services a map scene needs, on an
// in-memory store without a data folder, with the match statics of a previous test cleared.
#include <string>

#include "game/hud/UI.h"
#include "game/match/GameController.h"
#include "platform/core/RunSummary.h"
#include "platform/device/NameGenerator.h"
#include "platform/device/Screen.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiService.h"
#include "scenes/GameContent.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace hf::testing {

// Clears what a previous match of the same process leaves in the shared match statics and the
// scripted input, so every test draws the same names (and so the same random sequence).
inline void ClearMatchState() {
    RunSummary::Clear();
    ScriptedInput::Reset();
    GameController::blueScore = 0;
    GameController::redScore = 0;
    UI::win = false;
    UI::lose = false;
    NameGenerator::ForgetRecent();
}

class GameSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemoryStore();
        // No data folder either: quests and statistics stay in memory, whatever folder an
        // earlier test of this process opened (and may have removed since).
        Application::SetPersistentDataPath("");
        std::string error;
        ASSERT_TRUE(GameContent::Load(HEROFRONT_CONTENT_DIR, error)) << error;
        engine().AddService<InputService>();
        engine().AddService<UiService>();
        engine().AddService<PhysicsService>();
        engine().AddService<NavigationService>();
        RegisterScenes(engine().scenes());
        ClearMatchState();
    }
    void TearDown() override {
        // A result declared here would otherwise freeze the play of the next test.
        ClearMatchState();
        EngineFixture::TearDown();
        PlayerPrefs::Close();
    }
};

}  // namespace hf::testing
