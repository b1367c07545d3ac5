/*
 * Exercises the transform hierarchy: world placement derived from parents, conversions between
 * spaces, Euler angles, reparenting, and the cached world values that must follow changes higher
 * up. Each transform test starts from an empty scene and builds its own small tree through Make.
 * Expected positions are worked out by hand, while world rotations are compared with
 * ChainRotation, which recomputes them without the cache. A last test covers layer names and
 * masks, which need no scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public EngineFixture {
protected:
    // The base set-up runs first, since LoadEmpty and scene() work on the engine it prepares.
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmpty();
    }
    // Without a parent the new object is a root of the scene, which the root count in the
    // reparenting test relies on.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene().CreateGameObject(name, parent).transform();
    }
};

TEST_F(TransformTest, ChildWorldPlacementFollowsParentPositionRotationAndScale) {
    Transform& p = Make("p");
    Transform& c = Make("c", &p);
    p.SetPosition({10.0f, 0.0f, 0.0f});
    p.SetEulerAngles({0.0f, 90.0f, 0.0f});
    p.SetLocalScale(Vector3(2.0f));
    c.SetLocalPosition({0.0f, 0.0f, 1.0f});
    // The local offset (0, 0, 1) is doubled by the scale to (0, 0, 2), turned to (2, 0, 0) and
    // added to the parent's (10, 0, 0).
    ExpectNear(c.position(), {12.0f, 0.0f, 0.0f});  // parent forward is +X after a 90 degree yaw
    ExpectNear(c.forward(), Vec3::right);
    c.SetPosition({10.0f, 4.0f, 0.0f});
    // Setting a world position solves for the local one: 4 units above the parent, divided by its
    // scale of 2, gives 2.
    ExpectNear(c.localPosition(), {0.0f, 2.0f, 0.0f});
    p.SetPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(c.position(), {0.0f, 4.0f, 0.0f});  // the cached world matrix is refreshed
}

TEST_F(TransformTest, DirectionAndPointTransformsRoundTrip) {
    Transform& t = Make("t");
    t.SetPosition({1.0f, 2.0f, 3.0f});
    t.SetEulerAngles({30.0f, 45.0f, 10.0f});
    t.SetLocalScale({2.0f, 1.0f, 3.0f});
    const Vector3 v{0.3f, -1.2f, 4.0f};
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(v)), v);
    ExpectNear(t.InverseTransformDirection(t.TransformDirection(v)), v);
    EXPECT_NEAR(glm::length(t.TransformDirection(Vec3::forward)), 1.0f, 1e-5f) << "directions ignore scale";
    // Unlike a direction, a vector takes the scale along, here the 3 on the z axis.
    ExpectNear(t.TransformVector(Vec3::forward), t.forward() * 3.0f);
}

TEST_F(TransformTest, EulerAnglesFollowYawRightAndPitchDownAndRoundTrip) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{0, 270, 0}, {-1, 0, 0}},
        {{45, 0, 0}, {0, -0.70710678f, 0.70710678f}},
        {{30, 120, 0}, {0.75f, -0.5f, -0.4330127f}},
    };
    // A forward vector is (cos p sin y, -sin p, cos p cos y) for pitch p and yaw y. For 30 and 120
    // degrees that is 0.866 * 0.866 = 0.75, then -0.5, then 0.866 * -0.5 = -0.433.
    for (const Case& c : cases) {
        const Quaternion q = Quat::Euler(c.euler);
        ExpectNear(q * Vec3::forward, c.forward);
        ExpectNear(Quat::ToEuler(q), c.euler, 1e-3f);
    }
    // Angles are read back in the range from 0 to 360, so -10 returns as 350 and -90 as 270.
    ExpectNear(Quat::ToEuler(Quat::Euler(-10.0f, -90.0f, 0.0f)), {350.0f, 270.0f, 0.0f}, 1e-3f);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
    Transform& t = Make("t");
    t.SetPosition({0.0f, 1.0f, 0.0f});
    t.LookAt(Vector3(5.0f, 1.0f, 5.0f));
    ExpectNear(t.forward(), glm::normalize(Vector3(1.0f, 0.0f, 1.0f)));
    ExpectNear(t.up(), Vec3::up);
    EXPECT_NEAR(t.eulerAngles().y, 45.0f, 1e-3f);
    t.LookAt(t.position());  // no direction: unchanged
    EXPECT_NEAR(t.eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalOnRequestAndRefusesCycles) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Transform& c = Make("c");
    a.SetPosition({5.0f, 0.0f, 0.0f});
    a.SetEulerAngles({0.0f, 90.0f, 0.0f});
    c.SetPosition({1.0f, 2.0f, 3.0f});
    c.SetParent(&a, true);
    ExpectNear(c.position(), {1.0f, 2.0f, 3.0f});
    b.SetLocalPosition({0.0f, 0.0f, 1.0f});
    b.SetParent(&a, false);
    // With `false` the local offset (0, 0, 1) is kept, and the new parent's 90 degree yaw and
    // position turn it into (5, 0, 0) + (1, 0, 0).
    ExpectNear(b.position(), {6.0f, 0.0f, 0.0f});
    EXPECT_EQ(a.childCount(), 2);
    LogCapture log;
    // `c` is already a child of `a`, so this would close a loop. The call must leave `a` a root
    // and log an error.
    a.SetParent(&c);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant", LogLevel::Error));
    c.SetParent(nullptr);
    EXPECT_EQ(a.childCount(), 1);
    // The roots are now `a` and the released `c`; `b` is still under `a`.
    EXPECT_EQ(scene().GetRootGameObjects().size(), 2u);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDisablesComponents) {
    struct C : Component {
        void OnDisable() override { ++disables; }
        int disables = 0;
    };
    Transform& off = Make("off");
    off.gameObject().SetActive(false);
    Transform& t = Make("t");
    C& c = t.gameObject().AddComponent<C>();
    ASSERT_TRUE(c.isActiveAndEnabled());
    // `t` stays active itself, but an inactive ancestor makes it inactive in the hierarchy, so its
    // component gets OnDisable exactly once.
    t.SetParent(&off);
    EXPECT_EQ(c.disables, 1);
    EXPECT_FALSE(t.gameObject().activeInHierarchy());
}

// The world rotation as the chain of local rotations gives it, worked out afresh.
Quaternion ChainRotation(const Transform& t) {
    // Recurses to the root, then multiplies parent by local on the way back, normalizing at each
    // level. The test below compares floats exactly, so the order and the normalizing must match
    // what the transform does.
    return t.parent() ? glm::normalize(ChainRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}

// World rotations are kept between changes: every change up the chain must reach them.
TEST_F(TransformTest, AGrandchildsWorldRotationFollowsEveryChangeUpItsChain) {
    Transform& g = Make("g");
    Transform& p = Make("p", &g);
    Transform& c = Make("c", &p);
    Transform& other = Make("other");
    other.SetEulerAngles({0.0f, 30.0f, 0.0f});
    c.SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on each other: when the parent moves to another root, the first root's 90
    // degree turn and the parent's own 45 degree roll are still in place. Reordering the rows
    // changes what each one tests.
    const Change changes[] = {
        {"grandparent turns", [&] { g.SetEulerAngles({0.0f, 90.0f, 0.0f}); }},
        {"parent turns", [&] { p.SetLocalEulerAngles({0.0f, 0.0f, 45.0f}); }},
        {"parent moves under another root", [&] { p.SetParent(&other); }},
        {"parent keeps its local placement under the first root", [&] { p.SetParent(&g, false); }},
        {"parent becomes a root", [&] { p.SetParent(nullptr); }},
        {"child turns", [&] { c.Rotate({0.0f, 15.0f, 0.0f}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        (void)c.rotation();  // kept from before the change
        change.apply();
        const Quaternion want = ChainRotation(c);
        const Quaternion got = c.rotation();
        // Exact equality is meant: a stale cached rotation fails here, and so does one computed by
        // a different sequence of operations.
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.z, want.z);
        EXPECT_EQ(got.w, want.w);
    }
}

TEST_F(TransformTest, VersionGrowsForChildrenWhenAnAncestorMoves) {
    Transform& p = Make("p");
    Transform& c = Make("c", &p);
    const uint64_t v = c.version();
    // Only the parent is touched, so the child's version can grow only if the change is passed
    // down.
    p.Translate({1.0f, 0.0f, 0.0f});
    EXPECT_GT(c.version(), v);
}

TEST(LayerMaskTest, NamesMasksAndBounds) {
    LayerMask::SetLayerName(9, "Assistor");
    EXPECT_EQ(LayerMask::NameToLayer("Assistor"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // An unknown name adds no bit to the mask instead of spoiling it.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Assistor", "Nope"}), (1u << 0) | (1u << 9));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::Everything, 31));
    // Layers run from 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so the
    // out-of-range layer must give an empty mask.
    EXPECT_EQ(LayerMask::Bit(32), 0u);
    // Layer names are shared static state, so the name added above is removed again for the tests
    // that follow.
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Assistor"), -1);
}

}  // namespace
}  // namespace hf::testing
