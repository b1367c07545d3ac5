/*
 * Checks how scene objects are destroyed and what a Ref reads afterwards. Destroy only requests
 * the end of its target, which stays usable until a frame finishes, so the tests call Step before
 * they look for the result. Unloading the scene is the exception and frees its objects without a
 * step. A Ref turns empty when its target goes, while a raw pointer is left dangling.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

class Marker : public Component {};

// Reads its partner in OnDestroy: both die in one frame, and the partner must still exist.
class Buddy : public Component {
public:
    // Keeps a reference to the caller's bool and writes to it in OnDestroy, so the component must
    // be destroyed before that bool goes out of scope.
    Buddy(Ref<Marker> m, bool& saw) : partner(m), sawPartner(saw) {}
    void OnDestroy() override { sawPartner = partner.IsAlive(); }
    Ref<Marker> partner;
    bool& sawPartner;
};

class DestroyAndRefTest : public EngineFixture {};

TEST_F(DestroyAndRefTest, RefReadsEmptyOnceItsTargetIsDestroyedAtTheEndOfTheFrame) {
    GameObject* go = nullptr;
    Load([&](Scene& s) { go = &s.CreateGameObject("a"); });
    Marker& m = go->AddComponent<Marker>();
    Ref<GameObject> objRef(go);
    Ref<Marker> compRef(m);
    ASSERT_TRUE(objRef);
    scene().Destroy(*go);
    EXPECT_TRUE(objRef) << "still there until the frame ends";
    EXPECT_TRUE(go->destroyRequested());
    Step();
    // From here on go and m point to destroyed objects, so only the Refs may be used.
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.Get(), nullptr);
    // A new object reusing the slot is not mistaken for the old one.
    GameObject& fresh = scene().CreateGameObject("b");
    EXPECT_FALSE(objRef);
    EXPECT_EQ(fresh.name(), "b");
}

TEST_F(DestroyAndRefTest, DestroyingAParentTakesItsChildrenAndLeavesTheRest) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* other = nullptr;
    Load([&](Scene& s) {
        parent = &s.CreateGameObject("p");
        child = &s.CreateGameObject("c", &parent->transform());
        other = &s.CreateGameObject("o");
    });
    Ref<GameObject> childRef(child);
    const size_t before = scene().objectCount();
    scene().Destroy(*parent);
    Step();
    EXPECT_FALSE(childRef);
    // Parent and child both leave, hence minus 2. The root count comes to the same number because
    // the only nested object is gone.
    EXPECT_EQ(scene().objectCount(), before - 2);
    EXPECT_EQ(scene().Find("o"), other);
    EXPECT_EQ(scene().GetRootGameObjects().size(), before - 2);
}

TEST_F(DestroyAndRefTest, DelayedDestructionHappensInTheFrameTheDelayRunsOut) {
    GameObject* go = nullptr;
    Load([&](Scene& s) { go = &s.CreateGameObject("a"); });
    Ref<GameObject> ref(go);
    Step();  // time 1/60
    scene().Destroy(*go, 0.5f);
    // Destroy was called at 1/60 s, so it falls due at 31/60. These 29 steps reach 30/60, and the
    // one after them reaches the due time.
    Step(29);
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(DestroyAndRefTest, ComponentDestroyedAloneLeavesItsObject) {
    GameObject* go = nullptr;
    Load([&](Scene& s) { go = &s.CreateGameObject("a"); });
    Marker& m = go->AddComponent<Marker>();
    scene().Destroy(m);
    Step();
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(scene().Find("a"), go);
}

TEST_F(DestroyAndRefTest, ObjectsDestroyedTogetherStillSeeEachOtherInOnDestroy) {
    bool saw = false;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Load([&](Scene& s) {
        a = &s.CreateGameObject("a");
        b = &s.CreateGameObject("b");
    });
    Marker& m = b->AddComponent<Marker>();
    a->AddComponent<Buddy>(Ref<Marker>(m), saw);
    // The Marker's object is queued first, so a scene that freed it before calling Buddy's
    // OnDestroy would leave saw false. It would also stay false if OnDestroy never ran.
    scene().Destroy(*b);
    scene().Destroy(*a);
    Step();
    EXPECT_TRUE(saw);
}

TEST_F(DestroyAndRefTest, UnloadingTheSceneFreesEveryObject) {
    const int before = Object::LiveCount();
    Load([](Scene& s) {
        GameObject& p = s.CreateGameObject("p");
        for (int i = 0; i < 5; ++i) s.CreateGameObject("c", &p.transform()).AddComponent<Marker>();
    });
    EXPECT_GT(Object::LiveCount(), before);
    engine().scenes().UnloadActive();
    // The count must return exactly to its starting value, so a single leaked child or Marker
    // would show.
    EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
}  // namespace hf::testing
