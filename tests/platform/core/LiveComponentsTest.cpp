/*
 * Checks that a scene's list of live components holds exactly the enabled ones on active objects,
 * in creation order. A small component adds itself in OnEnable and removes itself in OnDisable, so
 * flags, parent activation and destruction all reach the list through those two callbacks. One
 * test walks through such changes, and the other compares the list with a full scan of the scene.
 */
#include "platform/core/LiveComponents.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// Keeps itself on its scene's list while enabled, as the animators do.
class Listed : public Component {
public:
    void OnEnable() override { LiveComponents<Listed>::Of(scene()).Add(*this); }
    void OnDisable() override { LiveComponents<Listed>::Of(scene()).Remove(*this); }
};

class LiveComponentsTest : public EngineFixture {
protected:
    // Returns a copy, so a listing taken earlier does not change when components are switched
    // later.
    std::vector<Listed*> Listing() { return LiveComponents<Listed>::Of(scene()).items(); }
};

TEST_F(LiveComponentsTest, HoldsTheEnabledComponentsOfActiveObjectsInCreationOrder) {
    GameObject* parent = nullptr;
    std::vector<Listed*> made;
    Load([&](Scene& s) {
        parent = &s.CreateGameObject("parent");
        for (int i = 0; i < 3; ++i) {
            made.push_back(&s.CreateGameObject("c" + std::to_string(i), &parent->transform()).AddComponent<Listed>());
        }
    });
    EXPECT_EQ(Listing(), made);
    // Enabled again in reverse, they still come in creation order.
    for (Listed* c : made) c->SetEnabled(false);
    EXPECT_TRUE(Listing().empty());
    for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->SetEnabled(true);
    EXPECT_EQ(Listing(), made);
    made[1]->gameObject().SetActive(false);
    EXPECT_EQ(Listing(), (std::vector<Listed*>{made[0], made[2]}));
    parent->SetActive(false);
    EXPECT_TRUE(Listing().empty());
    parent->SetActive(true);
    // made[1] stays out because its own object was switched off; reactivating the parent does not
    // override that.
    EXPECT_EQ(Listing(), (std::vector<Listed*>{made[0], made[2]}));
    scene().Destroy(made[0]->gameObject());
    Step();
    EXPECT_EQ(Listing(), (std::vector<Listed*>{made[2]}));
}

TEST_F(LiveComponentsTest, AScanOfTheSceneAndTheListAgree) {
    Load([&](Scene& s) {
        for (int i = 0; i < 6; ++i) {
            GameObject& g = s.CreateGameObject("g" + std::to_string(i));
            // Components 0 and 3 are disabled and object 4 is inactive, which leaves 1, 2 and 5.
            g.AddComponent<Listed>().SetEnabled(i % 3 != 0);
            g.SetActive(i != 4);
        }
    });
    std::vector<Listed*> scanned;
    for (Listed* c : scene().FindObjectsOfType<Listed>()) {
        if (c->isActiveAndEnabled()) scanned.push_back(c);
    }
    EXPECT_EQ(Listing(), scanned);
    EXPECT_EQ(scanned.size(), 3u);
}

}  // namespace
}  // namespace hf::testing
