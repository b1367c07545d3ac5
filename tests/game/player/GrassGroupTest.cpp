/*
 * Moves a hero in and out of trigger patches of grass and checks when a patch turns see-through
 * and when the player counts as hiding. Patch() builds the grass while the scene loads, MoveHero()
 * places the hero, and the following steps let the enter and leave events arrive. Each patch keeps
 * its own hide flag and materials, while the hiding mark lies on the player and is shared by all
 * patches, so leaving one patch affects it even inside another. Combining tufts into one mesh and
 * leaving without a known player are tested without a hero.
 */
#include "game/player/GrassGroup.h"

#include <gtest/gtest.h>

#include "game/player/MapFeatureFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace hf::testing {
namespace {

class GrassGroupTest : public MapFeatureFixture {
protected:
    // A 4 x 4 patch centred at x with two tufts, combined or not.
    GrassGroup& Patch(Scene& s, const char* name, float x, bool combine) {
        GameObject& go = s.CreateGameObject(name);
        go.SetTag("Grass");
        go.transform().SetPosition({x, 0.7f, 0.0f});
        go.AddComponent<BoxCollider>(Vector3(4.0f, 1.4f, 4.0f)).SetIsTrigger(true);
        // Has no mesh of its own at first; when the tufts are combined, their joint mesh ends up
        // in this renderer.
        go.AddComponent<MeshRenderer>();
        auto& grass = go.AddComponent<GrassGroup>();
        grass.baseMat = Material::Create(Color::green);
        grass.hideMat = Material::Create(Color{0.0f, 1.0f, 0.0f, 0.3f});
        grass.tryCombining = combine;
        for (const float dx : {-1.0f, 1.0f}) {
            GameObject& tuft = s.CreateGameObject("Tuft", &go.transform());
            tuft.transform().SetLocalPosition({dx, 0.0f, 0.0f});
            auto& r = tuft.AddComponent<MeshRenderer>(Mesh::Box({0.5f, 1.4f, 0.1f}), grass.baseMat);
            // Without combining, the group swaps materials on the renderers listed here, so each
            // tuft has to be entered by hand. With combining, the list is left empty and the group
            // fills it.
            if (!combine) grass.renderers.push_back(&r);
        }
        return grass;
    }
    // True when every listed renderer shows hideMat. An empty list counts as false, since the loop
    // would otherwise pass without having looked at anything.
    bool SeeThrough(const GrassGroup& g) const {
        for (const MeshRenderer* r : g.renderers) {
            if (r->material != g.hideMat) return false;
        }
        return !g.renderers.empty();
    }
};

// A covers x from -2 to 2 and B from 1 to 5, so 1.5 lies in both and 4.5 in B alone. The start at
// -8 is clear of both.
TEST_F(GrassGroupTest, LeavingOneOfTwoOverlappingPatchesRestoresItAndClearsHidingWhileInTheOther) {
    GrassGroup* a = nullptr;
    GrassGroup* b = nullptr;
    Load([&](Scene& s) {
        a = &Patch(s, "A", 0.0f, false);
        b = &Patch(s, "B", 3.0f, false);
        Hero(s, {-8.0f, 0.0f, 0.0f});
    });
    Step(2);
    EXPECT_FALSE(player->hiding);
    MoveHero({1.5f, 0.0f, 0.0f});  // where the patches overlap
    Step(2);
    EXPECT_TRUE(a->hide);
    EXPECT_TRUE(b->hide);
    EXPECT_TRUE(SeeThrough(*a));
    EXPECT_TRUE(SeeThrough(*b));
    EXPECT_TRUE(player->hiding);
    // The hero enters both patches in one move, so the test accepts whichever of them was
    // recorded.
    EXPECT_TRUE(player->hidingGrass == a || player->hidingGrass == b);

    MoveHero({4.5f, 0.0f, 0.0f});  // only in B
    Step(2);
    EXPECT_FALSE(a->hide);
    EXPECT_FALSE(SeeThrough(*a));
    EXPECT_TRUE(b->hide);
    EXPECT_FALSE(player->hiding) << "leaving A clears the mark although the hero is in B";
}

TEST_F(GrassGroupTest, TheHerosDeathRestoresThePatchItHidesIn) {
    GrassGroup* a = nullptr;
    Load([&](Scene& s) {
        a = &Patch(s, "A", 0.0f, false);
        Hero(s, {-8.0f, 0.0f, 0.0f});
    });
    Step();
    MoveHero({0.0f, 0.0f, 0.0f});
    Step(2);
    ASSERT_TRUE(a->hide);
    // Called directly while the hero still stands in the patch, with no step after it: the patch
    // and the player's mark are restored at once, without a leave event.
    player->ResetGrasses();
    EXPECT_FALSE(a->hide);
    EXPECT_FALSE(SeeThrough(*a));
    EXPECT_FALSE(player->hiding);
}

TEST_F(GrassGroupTest, CombiningPutsEveryTuftIntoThePatchsOwnMeshWhereTheTuftsStood) {
    GrassGroup* a = nullptr;
    Load([&](Scene& s) { a = &Patch(s, "A", 5.0f, true); });
    Step();
    auto* own = a->GetComponent<MeshRenderer>();
    ASSERT_NE(own->mesh, nullptr);
    // Two tufts, each a box, so the joint mesh must have twice the vertices of one box.
    EXPECT_EQ(own->mesh->positions.size(), 2 * Mesh::Box()->positions.size());
    ASSERT_EQ(a->renderers.size(), 1u);
    EXPECT_EQ(a->renderers.front(), own);
    EXPECT_FALSE(own->receiveShadows);
    const Bounds bounds = own->worldBounds();
    // The tufts stand 1 to each side of x = 5 and are 0.5 wide, so the mesh reaches from 3.75 to
    // 6.25. A mesh that kept world positions would be shifted by the patch's own 5 once more.
    EXPECT_NEAR(bounds.min().x, 5.0f - 1.25f, 1e-3f);
    EXPECT_NEAR(bounds.max().x, 5.0f + 1.25f, 1e-3f);
    for (const MeshRenderer* tuft : own->GetComponentsInChildren<MeshRenderer>()) {
        if (tuft == own) continue;
        EXPECT_FALSE(tuft->enabled()) << "the tufts are drawn once, in the patch";
    }
}

TEST_F(GrassGroupTest, ALeaveWithoutAKnownPlayerIsLogged) {
    GrassGroup* a = nullptr;
    Load([&](Scene& s) { a = &Patch(s, "A", 0.0f, false); });
    Step();
    LogCapture log;
    a->hide = true;
    // It has the "Player" tag but no Player component, and no hero was loaded. The error is logged
    // and the patch is still restored.
    GameObject& stranger = scene().CreateGameObject("Stranger");
    stranger.SetTag("Player");
    auto& c = stranger.AddComponent<CapsuleCollider>();
    a->OnTriggerExit(c);
    EXPECT_TRUE(log.Contains("Player is null on grass group!", LogLevel::Error));
    EXPECT_FALSE(a->hide);
}

}  // namespace
}  // namespace hf::testing
