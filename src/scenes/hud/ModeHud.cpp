/*
 * Creates hidden or live score panels out of a few shared widget helpers and leaves pointers to
 * their texts, images and bars in the objects that drive them during play. Each builder makes a
 * background, hangs the moving parts on it, stores those parts in the controller or display
 * component, and registers the background with the canvas's HudLayout. Nothing here updates per
 * frame. The deathmatch and train panels start inactive, while the zone panel stays active and is
 * filled once at the end of its builder.
 */
#include "scenes/hud/ModeHud.h"

#include <memory>

#include "game/match/ConquerManager.h"
#include "game/match/DeathMatchController.h"
#include "game/match/TeamColorTag.h"
#include "game/match/TrainPanel.h"
#include "game/match/ZoneDisplay.h"
#include "scenes/hud/HudLayout.h"
#include "platform/core/Core.h"
#include "platform/render/WorldOverlayBlocker.h"
#include "platform/ui/Ui.h"

namespace hf {
namespace {

const Color kPanel{0.06f, 0.08f, 0.12f, 0.62f};

// Anchor and pivot share one value, so the position is the gap between matching corners of box and
// parent. With anchor {1, 1} and position {-20, -8}, the box's top right corner sits 20 left of
// and 8 below the parent's.
void Place(RectTransform& r, const Vector2& anchor, const Vector2& position) {
    r.SetAnchor(anchor);
    r.pivot = anchor;
    r.anchoredPosition = position;
}

Text& Label(Component& parent, const char* name, const char* text, float size, const Vector2& anchor,
            const Vector2& position, const Vector2& box) {
    Text& t = UiBuilder::CreateText(parent, name, text, size, TextAnchor::MiddleCenter, box);
    t.raycastTarget = false;
    t.fontStyle = Text::FontStyle::Bold;
    t.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    Place(*t.rectTransform(), anchor, position);
    return t;
}

Image& Panel(Component& parent, const char* name, const Vector2& size, const Vector2& anchor, const Vector2& position,
             const Color& color, float radius) {
    Image& img = UiBuilder::CreateImage(parent, name, color, Sprite::RoundedRect(radius), size);
    img.raycastTarget = false;
    Place(*img.rectTransform(), anchor, position);
    // Name tags of the world keep off the panel.
    img.gameObject().AddComponent<WorldOverlayBlocker>();
    return img;
}

// Layers the fill over a full-size edge rectangle, so the uncovered margin becomes the border. On
// the 520x104 deathmatch panel, 0.01 and 0.06 leave about 5 pixels at the sides and 6 at top and
// bottom.
SpriteRef ScoreBack(const char* name, const Color& fill, const Color& edge) {
    auto sprite = std::make_shared<Sprite>(name);
    sprite->AddRect({0.0f, 0.0f, 1.0f, 1.0f}, 18.0f, edge);
    sprite->AddRect({0.01f, 0.06f, 0.98f, 0.88f}, 15.0f, fill);
    return sprite;
}

// The bar's fill wears its side's colour from the palette in use.
Slider& ProgressBar(Component& parent, const char* name, bool blueSide, const Vector2& anchor, const Vector2& position,
                    bool fromRight) {
    Slider& s = UiBuilder::CreateSlider(parent, name, 0.0f, 1.0f, 0.0f, {300.0f, 34.0f});
    s.interactable = false;
    s.direction = fromRight ? Slider::Direction::RightToLeft : Slider::Direction::LeftToRight;
    // The bar only displays progress, so the drag handle is hidden along with interaction being
    // off.
    if (auto* handle = s.handleRect.Get()) handle->gameObject().SetActive(false);
    if (auto* fillRect = s.fillRect.Get()) {
        if (auto* image = fillRect->GetComponent<Image>()) {
            image->color = Color{1.0f, 1.0f, 1.0f, 0.9f};
            auto& tag = image->gameObject().AddComponent<TeamColorTag>();
            tag.graphic = image;
            tag.blueSide = blueSide;
            tag.role = TeamRole::Panel;
            // Applied only after graphic, side and role are set, since the colour depends on them.
            tag.Apply();
        }
    }
    Place(*s.GetComponent<RectTransform>(), anchor, position);
    return s;
}

}  // namespace

GameObject& ModeHud::BuildDeathmatch(Canvas& canvas, DeathMatchController& dm) {
    // White leaves the sprite's own gold or grey untinted.
    Image& panel = Panel(canvas, "DmPanel", {520.0f, 104.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, Color::white, 18.0f);
    dm.bestSprite = ScoreBack("dm_lead", Color{0.85f, 0.62f, 0.12f, 0.88f}, Color{1.0f, 0.86f, 0.4f, 1.0f});
    dm.baseSprite = ScoreBack("dm_behind", Color{0.2f, 0.22f, 0.27f, 0.85f}, Color{0.45f, 0.47f, 0.52f, 1.0f});
    // Both scores start at 0, which is a tie, so the leading background is the right one to begin
    // with.
    panel.sprite = dm.bestSprite;
    dm.timerImage = &panel;
    Label(panel, "YouCaption", "YOU", 20.0f, {0.0f, 1.0f}, {20.0f, -8.0f}, {120.0f, 26.0f});
    Label(panel, "BestCaption", "LEADER", 20.0f, {1.0f, 1.0f}, {-20.0f, -8.0f}, {120.0f, 26.0f});
    dm.playerText = &Label(panel, "PlayerScore", "0", 52.0f, {0.0f, 0.0f}, {20.0f, 8.0f}, {120.0f, 64.0f});
    dm.bestText = &Label(panel, "BestScore", "0", 52.0f, {1.0f, 0.0f}, {-20.0f, 8.0f}, {120.0f, 64.0f});
    dm.timer = &Label(panel, "Countdown", " ", 46.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
    panel.gameObject().SetActive(false);
    HudLayout::On(canvas).Register(HudLayout::Slot::TopPanel, *panel.rectTransform());
    return panel.gameObject();
}

TrainPanel& ModeHud::BuildTrain(Canvas& canvas) {
    // The 860 width fits two 300 bars inset by 20 and a 200 countdown: blue covers 20 to 320, the
    // countdown 330 to 530, red 540 to 840. Widening any of them uses up the 10 pixel gaps.
    Image& back = Panel(canvas, "TrainPanel", {860.0f, 96.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, kPanel, 18.0f);
    auto& panel = back.gameObject().AddComponent<TrainPanel>();
    // Blue pushes away from the middle to the left, red to the right: each bar fills outward.
    panel.blueSlider = &ProgressBar(back, "BlueProgress", true, {0.0f, 0.5f}, {20.0f, 0.0f}, true);
    panel.redSlider = &ProgressBar(back, "RedProgress", false, {1.0f, 0.5f}, {-20.0f, 0.0f}, false);
    panel.timer = &Label(back, "Countdown", " ", 44.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
    back.gameObject().SetActive(false);
    HudLayout::On(canvas).Register(HudLayout::Slot::TopPanel, *back.rectTransform());
    return panel;
}

void ModeHud::BuildZone(Canvas& canvas, ConquerManager& zone) {
    // Below the team scores (to -128) and the clock (to -186).
    Image& back = Panel(canvas, "ZonePanel", {340.0f, 60.0f}, {0.5f, 1.0f}, {0.0f, -196.0f}, kPanel, 16.0f);
    auto& display = back.gameObject().AddComponent<ZoneDisplay>();
    display.background = &back;
    display.blueText = &Label(back, "BlueInside", "0", 36.0f, {0.0f, 0.5f}, {10.0f, 0.0f}, {60.0f, 56.0f});
    display.redText = &Label(back, "RedInside", "0", 36.0f, {1.0f, 0.5f}, {-10.0f, 0.0f}, {60.0f, 56.0f});
    display.state = &Label(back, "State", ZoneDisplay::kEmpty, 26.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 56.0f});
    zone.display = &display;
    HudLayout::On(canvas).Register(HudLayout::Slot::UnderClock, *back.rectTransform());
    // Fills the texts and state from the zone's current counts, so the visible panel doesn't wait
    // for the first change. It comes after every display field is assigned.
    display.Refresh(zone.bluePlayers, zone.redPlayers);
}

}  // namespace hf
