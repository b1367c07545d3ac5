/*
 * Checks that the body of the stored hero, and no other, is switched on. The fixture builds four
 * bodies and a manager that reads the hero from an in-memory store; a test writes the hero, runs a
 * frame and asks Shown() which body is active. After the first choice, a new stored hero counts
 * only once the static update flag is raised.
 */
#include "game/weapons/BodyManager.h"

#include <gtest/gtest.h>

#include "game/progression/PrefKeys.h"
#include "game/progression/Roster.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class BodyManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemoryStore();
        // Which stored hero shows depends on ownership, so the roster and the owned heroes are
        // set here rather than left to whatever an earlier test loaded.
        std::string error;
        ASSERT_TRUE(Roster::LoadShared(HEROFRONT_CONTENT_DIR, error)) << error;
        for (int hero = 1; hero <= 3; ++hero) Roster::GrantHero(hero);
        Load([this](Scene& s) {
            auto& manager = s.CreateGameObject("bodies").AddComponent<BodyManager>();
            // The order is the hero index: a stored 2 shows "leo".
            for (const char* name : {"rifle", "medusa", "leo", "plague"}) {
                bodies.push_back(&s.CreateGameObject(name));
                manager.heroes.emplace_back(bodies.back());
            }
        });
    }

    // Gives -1 when no body is active and -2 when several are, so either fault fails a comparison
    // with an index.
    int Shown() const {
        int shown = -1;
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i]->activeSelf()) {
                if (shown >= 0) return -2;  // more than one
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    std::vector<GameObject*> bodies;
};

TEST_F(BodyManagerTest, ShowsOnlyTheStoredHeroAndFollowsAChange) {
    PlayerPrefs::SetInt(prefs::hero, 2);
    Step();
    EXPECT_EQ(Shown(), 2);
    PlayerPrefs::SetInt(prefs::hero, 1);
    Step();
    EXPECT_EQ(Shown(), 2) << "nothing changes until update is raised";
    BodyManager::update = true;
    Step();
    EXPECT_EQ(Shown(), 1);
}

TEST_F(BodyManagerTest, AStoredHeroWithoutABodyShowsTheFirst) {
    // Bodies exist for 0 to 3 only, so 7 falls back to 0.
    PlayerPrefs::SetInt(prefs::hero, 7);
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("No body for stored hero 7, showing hero 0", LogLevel::Error));
    EXPECT_EQ(Shown(), 0);
}

}  // namespace
}  // namespace hf::testing
