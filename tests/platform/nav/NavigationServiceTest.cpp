/*
 * Loads a scene that yields no navigation mesh and checks how the program reacts: when the scene's
 * settings name a requiring file, loading it records failure code 1 and asks the engine to quit;
 * with an empty name it runs on. The failure record is static in Application and would outlive one
 * test's engine, so it is cleared both before and after each test.
 */
#include "platform/nav/NavigationService.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class NavigationServiceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::ClearFailure();
        engine().AddService<PhysicsService>();
        engine().AddService<NavigationService>();
    }
    void TearDown() override {
        Application::ClearFailure();
        EngineFixture::TearDown();
    }

    // A scene whose only collider stands on end: nothing in it can be walked on.
    void LoadUnwalkable(const std::string& requiredBy) {
        Load([&](Scene& s) {
            s.CreateGameObject("Pillar").AddComponent<BoxCollider>(Vector3(0.05f, 10.0f, 0.05f));
            NavMeshWorld::Of(s).settings().requiredBy = requiredBy;
        });
    }
};

TEST_F(NavigationServiceTest, AMeshThatARequiringSceneCannotBuildStopsTheProgramNamingItsFile) {
    LogCapture log;
    LoadUnwalkable("content/maps/pillar.json");
    EXPECT_EQ(Application::failureCode(), 1);
    // Searching with position 0 can match only at the start of the text, so a result of 0 means
    // the message begins with the file's name and more may follow.
    EXPECT_EQ(Application::failure().rfind("content/maps/pillar.json: no navigation mesh", 0), 0u)
        << Application::failure();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(NavigationServiceTest, AScenesWithoutARequirementRunsOnWithoutAMesh) {
    LogCapture log;
    LoadUnwalkable("");
    EXPECT_EQ(Application::failureCode(), 0);
    EXPECT_FALSE(engine().quitRequested());
}

}  // namespace
}  // namespace hf::testing
