// The menu's hero: the match's figure on the stage, and a portrait per hero drawn from it.
#include "scenes/front/MenuHero.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/match/TeamColors.h"
#include "game/progression/FirstLaunchGuard.h"
#include "game/weapons/BodyManager.h"
#include "platform/core/Core.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/match/BotFigure.h"
#include "game/frontend/FrontEndFixture.h"

namespace hf::testing {
namespace {

// Checks that a hero looks the same wherever the menu draws it: in its portrait and as a model on
// the stage. The portrait tests need no scene and search a sprite's shapes for exact paints, which
// is what Uses does, then compare the portraits with each other. The stage test loads the menu and
// looks through each model for the figure's parts and the blue side's body colour.
bool Uses(const Sprite& s, const Color& c) {
    return std::any_of(s.shapes().begin(), s.shapes().end(), [&](const SpriteShape& shape) { return shape.color == c; });
}

TEST(HeroPortraitTest, EachHeroHasItsOwnPortraitInItsFiguresPaints) {
    for (int hero = 0; hero < BotFigure::kHeroLooks; ++hero) {
        SCOPED_TRACE(hero);
        const SpriteRef face = HeroPortrait(hero);
        EXPECT_TRUE(Uses(*face, BotFigure::Skin()));
        EXPECT_TRUE(Uses(*face, BotFigure::Accent(hero))) << "the headgear in the hero's accent";
        EXPECT_TRUE(Uses(*face, BotFigure::Dark()));
        // Comparing only with earlier heroes covers each pair once: hero 2 is held against 0 and
        // 1, hero 0 against none.
        for (int other = 0; other < hero; ++other) {
            const SpriteRef them = HeroPortrait(other);
            // The sizes are compared first because this form of std::equal reads as many shapes
            // from the second sprite as the first one has.
            const bool same = face->shapes().size() == them->shapes().size() &&
                              std::equal(face->shapes().begin(), face->shapes().end(), them->shapes().begin(),
                                         [](const SpriteShape& a, const SpriteShape& b) {
                                             return a.color == b.color && a.points == b.points && a.area.x == b.area.x && a.area.y == b.area.y && a.area.width == b.area.width;
                                         });
            EXPECT_FALSE(same) << "hero " << hero << " looks like hero " << other;
        }
    }
}

class MenuHeroTest : public FrontEndFixture {};

TEST_F(MenuHeroTest, TheMenuStageShowsTheMatchFigureOfEveryHeroInTheBlueSidesColour) {
    FirstLaunchGuard::WriteDefaultsIfFresh();
    engine().scenes().LoadNow("menu");
    Step();
    BodyManager& bodies = *scene().FindObjectOfType<BodyManager>();
    ASSERT_EQ(bodies.heroes.size(), static_cast<size_t>(BotFigure::kHeroLooks));
    // The colour is asked of TeamColors, not written out, so the check follows the palette in use.
    const Color body = TeamColors::Of(true, TeamRole::Body);
    for (const Ref<GameObject>& model : bodies.heroes) {
        SCOPED_TRACE(model->name());
        for (const char* bone : {"Figure/Head", "Figure/LegL", "Figure/LegR", "Figure/Gun"}) {
            EXPECT_NE(model->transform().Find(bone), nullptr) << bone;
        }
        bool blue = false;
        // The true takes in inactive objects, since the stage hides the heroes that are not
        // picked.
        for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
            // One part in the body colour is enough, as other parts have paints of their own;
            // renderers without a material are skipped.
            blue = blue || (r->material && r->material->color == body);
        }
        EXPECT_TRUE(blue) << "the body is painted in the blue side's colour, as in a match";
    }
}

}  // namespace
}  // namespace hf::testing
