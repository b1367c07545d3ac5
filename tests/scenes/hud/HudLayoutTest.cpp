// The match HUD of touch play as every mode builds it, laid out on tablets, phones and desktop
// windows at the smallest and the largest HUD scale: each control and panel on the screen and out
// of the safe-area margins, none over another, none near the crosshair, every button big enough
// for a thumb.
#include "scenes/hud/HudLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/hud/HudScaler.h"
#include "game/progression/FirstLaunchGuard.h"
#include "platform/anim/AnimationService.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "scenes/match/MatchScene.h"
#include "support/GameSceneFixture.h"

namespace hf::testing {
namespace {

using Slot = HudLayout::Slot;

struct Shape {
    const char* name;
    int width;
    int height;
    float pixelsPerPoint;
};

// Phones and tablets at their own density, and the desktop windows the game is tried in.
const Shape kShapes[] = {
    {"4:3 tablet", 2048, 1536, 2.0f},      {"16:9 phone", 1334, 750, 2.0f},     {"19.5:9 phone", 2532, 1170, 3.0f},
    {"21:9 phone", 2520, 1080, 2.75f},     {"16:9 window", 1280, 720, 1.0f},    {"4:3 window", 1280, 960, 1.0f},
    {"19.5:9 window", 2340, 1080, 1.0f},
};
const int kScales[] = {HudScaler::kMinPercent, HudScaler::kDefaultPercent, HudScaler::kMaxPercent};

const char* SlotName(Slot s) {
    static const char* const names[] = {"stick",  "fire",    "aim",        "jump",     "crouch",    "gun change",
                                        "ultimate", "bag",   "pause",      "player card", "mode panel", "clock",
                                        "under the clock", "kill feed", "combo", "health", "killed by", "banner"};
    return names[static_cast<int>(s)];
}

bool IsButton(Slot s) { return static_cast<int>(s) <= static_cast<int>(Slot::Pause); }

// The health bar hides while the hero is dead, which is when the killed-by banner shows.
bool ShownTogether(Slot a, Slot b) {
    if (a == b) return false;
    return !((a == Slot::Health && b == Slot::KilledBy) || (a == Slot::KilledBy && b == Slot::Health));
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0.01f && h > 0.01f;
}

float DistanceToRect(const Vector2& p, const Rect& r) {
    const float dx = std::max({r.xMin() - p.x, 0.0f, p.x - r.xMax()});
    const float dy = std::max({r.yMin() - p.y, 0.0f, p.y - r.yMax()});
    return std::sqrt(dx * dx + dy * dy);
}

// Buttons are discs inside their rectangles; panels are the rectangles.
bool Collide(bool roundA, const Rect& a, bool roundB, const Rect& b) {
    if (roundA && roundB) {
        return glm::length(a.center() - b.center()) < (a.width + b.width) * 0.5f - 0.01f;
    }
    if (roundA) return DistanceToRect(a.center(), b) < a.width * 0.5f - 0.01f;
    if (roundB) return DistanceToRect(b.center(), a) < b.width * 0.5f - 0.01f;
    return Overlap(a, b);
}

struct Placed {
    Slot slot;
    std::string widget;
    Rect points;  // on the screen, in points
};

class HudLayoutTest : public GameSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        FirstLaunchGuard::WriteDefaultsIfFresh();
        engine().AddService<AnimationService>();
        oldWidth_ = Screen::width();
        oldHeight_ = Screen::height();
        Input::state().SetTouchSupported(true);
    }
    void TearDown() override {
        Screen::SetResolution(oldWidth_, oldHeight_, false);
        Screen::SetPixelsPerPoint(1.0f);
        Input::state().Reset();
        GameSceneFixture::TearDown();
    }

    HudLayout& Layout() {
        GameObject* hud = scene().Find("HUD");
        EXPECT_NE(hud, nullptr);
        HudLayout* layout = hud ? hud->GetComponent<HudLayout>() : nullptr;
        EXPECT_NE(layout, nullptr);
        return *layout;
    }

    std::vector<Placed> Measure() {
        std::vector<Placed> placed;
        const float ppp = Screen::pixelsPerPoint();
        HudLayout& layout = Layout();
        for (int i = 0; i < HudLayout::kSlots; ++i) {
            for (RectTransform* r : layout.widgets(static_cast<Slot>(i))) {
                // A mode's panels that this mode does not show have no place.
                const bool modePanel = i == static_cast<int>(Slot::TopPanel) || i == static_cast<int>(Slot::UnderClock);
                if (modePanel && !r->gameObject().activeSelf()) continue;
                const Rect px = r->GetScreenRect();
                placed.push_back({static_cast<Slot>(i), r->gameObject().name(),
                                  Rect(px.x / ppp, px.y / ppp, px.width / ppp, px.height / ppp)});
            }
        }
        return placed;
    }

    int oldWidth_ = 0;
    int oldHeight_ = 0;
};

TEST_P(HudLayoutTest, EveryControlAndPanelIsClearOfTheOthersTheMarginsAndTheCrosshair) {
    engine().scenes().LoadNow(GetParam());
    Step(10);
    // The slots this mode fills: the stick, six buttons round FIRE, pause and the panels.
    for (Slot s : {Slot::Stick, Slot::Fire, Slot::Aim, Slot::Jump, Slot::Crouch, Slot::GunChange, Slot::Ulti, Slot::Bag,
                   Slot::Pause, Slot::PlayerCard, Slot::Clock, Slot::KillFeed, Slot::Combo, Slot::Health,
                   Slot::KilledBy, Slot::Announce}) {
        EXPECT_FALSE(Layout().widgets(s).empty()) << SlotName(s);
    }
    for (const Shape& shape : kShapes) {
        Screen::SetResolution(shape.width, shape.height, false);
        Screen::SetPixelsPerPoint(shape.pixelsPerPoint);
        std::vector<float> fireSizes;
        for (int percent : kScales) {
            HudScaler::SetPercent(percent);
            Step(1);
            const std::string where = std::string(shape.name) + " at HUD scale " + std::to_string(percent) + ": ";
            const float w = static_cast<float>(shape.width) / shape.pixelsPerPoint;
            const float h = static_cast<float>(shape.height) / shape.pixelsPerPoint;
            // A notch on a side and the home bar of a phone wider than 1.9:1; a border elsewhere.
            const bool notched = w / h >= 1.9f;
            const float side = notched ? 44.0f : 16.0f;
            const float bottom = notched ? 21.0f : 16.0f;
            const float top = 16.0f;
            const Vector2 crosshair{w * 0.5f, h * 0.5f};
            const std::vector<Placed> placed = Measure();
            for (size_t i = 0; i < placed.size(); ++i) {
                const Placed& a = placed[i];
                const std::string what = where + SlotName(a.slot) + " (" + a.widget + ")";
                const Rect& r = a.points;
                EXPECT_GE(r.xMin(), side - 0.01f) << what << " in the left margin";
                EXPECT_LE(r.xMax(), w - side + 0.01f) << what << " in the right margin";
                EXPECT_GE(r.yMin(), bottom - 0.01f) << what << " in the bottom margin";
                EXPECT_LE(r.yMax(), h - top + 0.01f) << what << " in the top margin";
                EXPECT_GE(DistanceToRect(crosshair, r), 0.2f * h - 0.01f) << what << " near the crosshair";
                if (IsButton(a.slot)) {
                    EXPECT_GE(std::min(r.width, r.height), HudLayout::kMinButtonPoints - 0.01f) << what << " too small";
                }
                if (a.slot == Slot::Fire) fireSizes.push_back(r.width);
                for (size_t j = i + 1; j < placed.size(); ++j) {
                    if (!ShownTogether(a.slot, placed[j].slot)) continue;
                    EXPECT_FALSE(Collide(IsButton(a.slot), r, IsButton(placed[j].slot), placed[j].points))
                        << what << " overlaps " << SlotName(placed[j].slot) << " (" << placed[j].widget << ")";
                }
            }
        }
        // The HUD scale scales the buttons, down to the least size a thumb needs.
        ASSERT_EQ(fireSizes.size(), 3u);
        EXPECT_LE(fireSizes[0], fireSizes[1] + 0.01f) << shape.name;
        EXPECT_LT(fireSizes[1], fireSizes[2]) << shape.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HudLayoutTest,
                         ::testing::Values(MatchScene::kTeamDeathmatch, MatchScene::kDemolition, MatchScene::kDeathmatch,
                                           MatchScene::kTrain, MatchScene::kZone));

// The layout on its own: a desktop has no touch buttons, so the ultimate and the bag keep to the
// corner, and the panels still keep apart at the largest HUD scale on a 4:3 screen.
TEST(HudLayoutCompute, ADesktopKeepsTheSkillsInTheCornerAndThePanelsApart) {
    HudLayout::Shape shape;
    shape.canvas = {1477.0f, 1108.0f};  // 4:3 at HUD scale 130
    shape.unitsPerPoint = 1.0f;
    shape.touch = false;
    auto size = [&](Slot s, Vector2 v) { shape.sizes[static_cast<int>(s)] = v; };
    size(Slot::Ulti, {190.0f, 190.0f});
    size(Slot::Bag, {130.0f, 130.0f});
    size(Slot::PlayerCard, {430.0f, 112.0f});
    size(Slot::TopPanel, {860.0f, 104.0f});
    size(Slot::Clock, {150.0f, 50.0f});
    size(Slot::KillFeed, {560.0f, 60.0f});
    size(Slot::Health, {640.0f, 96.0f});
    size(Slot::Announce, {520.0f, 110.0f});
    const HudLayout::Result out = HudLayout::Compute(shape);
    const auto& box = [&](Slot s) { return out.boxes[static_cast<int>(s)]; };
    EXPECT_FALSE(box(Slot::Stick).placed);
    EXPECT_FALSE(box(Slot::Fire).placed);
    EXPECT_NEAR(box(Slot::Ulti).rect().xMax(), 1477.0f - out.margins.right, 0.01f);
    // The key letter hangs a fifth of the button below it, above the bottom margin.
    EXPECT_GE(box(Slot::Ulti).rect().yMin() - 0.2f * 190.0f, out.margins.bottom);
    EXPECT_LT(box(Slot::Bag).rect().xMax(), box(Slot::Ulti).rect().xMin());
    EXPECT_LE(box(Slot::TopPanel).rect().width, 860.0f);
    const Slot all[] = {Slot::Ulti, Slot::Bag, Slot::PlayerCard, Slot::TopPanel, Slot::Clock,
                        Slot::KillFeed, Slot::Health, Slot::Announce};
    for (Slot a : all) {
        ASSERT_TRUE(box(a).placed) << SlotName(a);
        for (Slot b : all) {
            if (a != b) EXPECT_FALSE(Overlap(box(a).rect(), box(b).rect())) << SlotName(a) << " and " << SlotName(b);
        }
    }
}

}  // namespace
}  // namespace hf::testing
