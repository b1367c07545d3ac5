/*
 * Builds the match HUD in two stages. Build creates the canvas with the parts that need no hero,
 * such as the scores, the kill feed, the banners and the scoreboard; BuildHeroHud later finds that
 * canvas through the UI component and adds the health bar, skills and hit feedback. Each builder
 * creates widgets, stores pointers to them in the game component that drives them, and registers
 * the movable ones with HudLayout. Animators find their targets by object name, and siblings draw
 * in order of creation, so names and build order matter.
 */
#include "scenes/hud/MatchHud.h"
#include "scenes/ScreenCanvas.h"
#include "scenes/hud/HudLayout.h"

#include <memory>
#include <string>

#include "game/bots/EnemyManager.h"
#include "game/hud/AmmoGauge.h"
#include "game/hud/ComboManager.h"
#include "game/hud/DamageEffectManager.h"
#include "game/hud/DamageHUD.h"
#include "game/hud/DamageIndicator.h"
#include "game/hud/DamageTextEffect.h"
#include "game/hud/EffectsManager.h"
#include "game/hud/EliminatedText.h"
#include "game/hud/ExtraInformation.h"
#include "game/hud/GivenDamageEffect.h"
#include "game/hud/GlobalHealthBar.h"
#include "game/hud/HudScaler.h"
#include "game/hud/Scoreboard.h"
#include "game/hud/ScoreboardElement.h"
#include "game/hud/TextEffectManager.h"
#include "game/hud/UI.h"
#include "game/player/Player.h"
#include "game/progression/PrefKeys.h"
#include "game/skills/BagThrower.h"
#include "game/skills/SkillPics.h"
#include "game/skills/UltiManager.h"
#include "game/weapons/ReloadUI.h"
#include "game/match/TeamColorTag.h"
#include "game/match/TeamColors.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/WorldOverlayBlocker.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Ui.h"

namespace hf {
namespace {

const Color kPanel{0.06f, 0.08f, 0.12f, 0.62f};
const Color kBlue{0.45f, 0.68f, 1.0f, 1.0f};
const Color kRed{1.0f, 0.42f, 0.38f, 1.0f};
const Color kDim{1.0f, 1.0f, 1.0f, 0.6f};

// The anchor doubles as the pivot, so the position is the offset between the same point of widget
// and parent. Anchor {1, 0} with {-40, 60} puts the widget's lower right corner 40 left of and 60
// above the parent's.
void Place(RectTransform& r, const Vector2& anchor, const Vector2& position) {
    r.SetAnchor(anchor);
    r.pivot = anchor;
    r.anchoredPosition = position;
}

Text& Label(Component& parent, const char* name, const std::string& text, float size, const Vector2& anchor,
            const Vector2& position, const Vector2& box, TextAnchor align = TextAnchor::MiddleCenter,
            const Color& color = Color::white, bool bold = false) {
    Text& t = UiBuilder::CreateText(parent, name, text, size, align, box);
    t.raycastTarget = false;
    t.color = color;
    // Long names and sentences run past the box on one line instead of wrapping onto a second.
    t.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    if (bold) t.fontStyle = Text::FontStyle::Bold;
    Place(*t.rectTransform(), anchor, position);
    return t;
}

Image& Panel(Component& parent, const char* name, const Vector2& size, const Vector2& anchor, const Vector2& position,
             const Color& color = kPanel, float radius = 16.0f) {
    Image& img = UiBuilder::CreateImage(parent, name, color, Sprite::RoundedRect(radius), size);
    // Panels only display, so they let pointers through to the controls and the scene.
    img.raycastTarget = false;
    Place(*img.rectTransform(), anchor, position);
    return img;
}

// Name tags in the world are not drawn over this widget.
void KeepTagsOff(Component& widget) { widget.gameObject().AddComponent<WorldOverlayBlocker>(); }
// Takes its side's colour from the palette in use, and again whenever the palette changes.
template <class G>
G& SideColoured(G& graphic, bool blueSide, TeamRole role) {
    // The type of graphic depends on G, so the call needs the template keyword to parse.
    auto& tag = graphic.gameObject().template AddComponent<TeamColorTag>();
    tag.graphic = &graphic;
    tag.blueSide = blueSide;
    tag.role = role;
    // Applied at once, after the fields it reads are set, so the graphic has its side's colour
    // from the start.
    tag.Apply();
    return graphic;
}

// A round blue badge with a head and shoulders.
SpriteRef Avatar() {
    // The areas are fractions of the sprite's square with y pointing up. Later ellipses cover
    // earlier ones: the blue disc, then the shoulders, then the head.
    auto sprite = std::make_shared<Sprite>("avatar");
    sprite->AddEllipse({0.0f, 0.0f, 1.0f, 1.0f}, kBlue);
    sprite->AddEllipse({0.2f, 0.12f, 0.6f, 0.34f}, Color{0.9f, 0.95f, 1.0f, 1.0f});
    sprite->AddEllipse({0.33f, 0.44f, 0.34f, 0.34f}, Color{0.9f, 0.95f, 1.0f, 1.0f});
    return sprite;
}

// The player's card: a round badge, the stored name and the kill/death counter.
void BuildPlayerCard(Canvas& canvas, UI& ui) {
    // The anchor and position given here are provisional: registering the card below lets
    // HudLayout replace them. The same holds for the other registered panels, while their children
    // keep the offsets they are built with.
    Image& card = Panel(canvas, "PlayerCard", {430.0f, 112.0f}, {0.0f, 1.0f}, {28.0f, -28.0f});
    KeepTagsOff(card);
    Image& badge = Panel(card, "Badge", {76.0f, 76.0f}, {0.0f, 0.5f}, {18.0f, 0.0f}, Color::white, 38.0f);
    badge.sprite = Avatar();
    // The name and the counter are handed to UI, which fills them in. The caption beside them is
    // fixed, so nothing keeps a pointer to it.
    ui.username_text = &Label(card, "Username", "", 36.0f, {0.0f, 1.0f}, {112.0f, -10.0f}, {300.0f, 48.0f},
                              TextAnchor::MiddleLeft, Color::white, true);
    Label(card, "KDCaption", "K/D", 26.0f, {0.0f, 0.0f}, {112.0f, 12.0f}, {70.0f, 40.0f}, TextAnchor::MiddleLeft, kDim);
    ui.kd_text = &Label(card, "KD", "0/0", 30.0f, {0.0f, 0.0f}, {178.0f, 12.0f}, {200.0f, 40.0f}, TextAnchor::MiddleLeft,
                        Color::white, true);
    HudLayout::On(canvas).Register(HudLayout::Slot::PlayerCard, *card.rectTransform());
}

// Team scores either side of the target, the clock under them, the demolition counter below.
void BuildScores(Canvas& canvas, UI& ui) {
    Image& tdm = Panel(canvas, "TdmPanel", {460.0f, 104.0f}, {0.5f, 1.0f}, {0.0f, -24.0f});
    SideColoured(Panel(tdm, "BlueSide", {120.0f, 84.0f}, {0.0f, 0.5f}, {10.0f, 0.0f}, Color{1.0f, 1.0f, 1.0f, 0.85f}, 12.0f),
                 true, TeamRole::Panel);
    SideColoured(Panel(tdm, "RedSide", {120.0f, 84.0f}, {1.0f, 0.5f}, {-10.0f, 0.0f}, Color{1.0f, 1.0f, 1.0f, 0.85f}, 12.0f),
                 false, TeamRole::Panel);
    ui.tdmPanel = &tdm.gameObject();
    KeepTagsOff(tdm);
    // The score labels have the same box as the coloured side panels and are created after them,
    // so the digits draw on top.
    ui.tdmBlue = &Label(tdm, "Blue", "0", 56.0f, {0.0f, 0.5f}, {10.0f, 0.0f}, {120.0f, 84.0f}, TextAnchor::MiddleCenter,
                        Color::white, true);
    ui.tdmRed = &Label(tdm, "Red", "0", 56.0f, {1.0f, 0.5f}, {-10.0f, 0.0f}, {120.0f, 84.0f}, TextAnchor::MiddleCenter,
                       Color::white, true);
    Label(tdm, "ObjectiveCaption", "TARGET", 20.0f, {0.5f, 1.0f}, {0.0f, -12.0f}, {180.0f, 28.0f}, TextAnchor::MiddleCenter,
          kDim);
    ui.objectiveText = &Label(tdm, "Objective", "20", 40.0f, {0.5f, 0.0f}, {0.0f, 12.0f}, {180.0f, 56.0f});

    Image& clock = Panel(canvas, "ClockPanel", {150.0f, 50.0f}, {0.5f, 1.0f}, {0.0f, -136.0f}, kPanel, 25.0f);
    KeepTagsOff(clock);
    ui.timer_text = &Label(clock, "Clock", "0:00", 32.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 50.0f});
    // The demolition count: the red bots still to eliminate, shown once the mode sends it.
    Image& demolition = Panel(canvas, "DemolitionPanel", {340.0f, 60.0f}, {0.5f, 1.0f}, {0.0f, -196.0f}, kPanel, 16.0f);
    KeepTagsOff(demolition);
    Label(demolition, "Caption", "ENEMIES LEFT", 24.0f, {0.0f, 0.5f}, {20.0f, 0.0f}, {220.0f, 56.0f},
          TextAnchor::MiddleLeft, kDim, true);
    ui.demolition_text = &Label(demolition, "Demolition", " ", 40.0f, {1.0f, 0.5f}, {-20.0f, 0.0f}, {90.0f, 56.0f},
                                TextAnchor::MiddleRight, Color::white, true);
    // Hidden but still registered below. The layout gives the line under the clock no room while
    // it is inactive, so the clock is centred alone; once this panel is shown, the two share a
    // row.
    demolition.gameObject().SetActive(false);
    ui.demolitionPanel = &demolition.gameObject();

    HudLayout& layout = HudLayout::On(canvas);
    // Registered with their final sizes, since the layout reads each size at this moment.
    layout.Register(HudLayout::Slot::TopPanel, *tdm.rectTransform());
    layout.Register(HudLayout::Slot::Clock, *clock.rectTransform());
    layout.Register(HudLayout::Slot::UnderClock, *demolition.rectTransform());
}

// A kill feed entry slides in from a little larger and fades in.
std::shared_ptr<const AnimatorController> EntryController() {
    // Static, so the controller is built on the first call and shared by all entries. The fade and
    // the shrink both take the whole 0.2 of the first state, after which the entry rests in
    // "shown".
    static const auto controller = AnimatorController::Builder()
        .State("in", 0.2f)
            .Fade("", 0.0f, 1.0f, 0.0f, 0.2f)
            .Scale("", {1.15f, 1.15f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, 0.2f, Easing::EaseOut)
        .State("shown", 1.0f).Loop()
        .Transition("in", "shown")
        .Build();
    return controller;
}

// One kill feed entry: a dark pill with a red mark and "name" + the sentence.
Prefab EliminateEntry() {
    // The function runs for each entry that is spawned and captures nothing, so every entry gets
    // its own widgets and components.
    return Prefab{"EliminateEntry", [](GameObject& root) {
        RectTransform& r = root.AddComponent<RectTransform>();
        r.sizeDelta = {560.0f, 60.0f};
        Place(r, {0.0f, 1.0f}, {0.0f, 0.0f});
        Image& back = root.AddComponent<Image>();
        back.color = kPanel;
        back.sprite = Sprite::RoundedRect(24.0f);
        back.raycastTarget = false;
        // The entry names a foe the hero took down: the mark wears the foes' colour.
        SideColoured(Panel(r, "Mark", {12.0f, 36.0f}, {0.0f, 0.5f}, {20.0f, 0.0f}, kRed, 6.0f), false, TeamRole::Body);
        // One alpha for the pill, the mark and the text together.
        root.AddComponent<CanvasGroup>();
        root.AddComponent<Animator>(EntryController());
        auto& entry = root.AddComponent<EliminatedText>();
        entry.sentence = MatchHud::kEliminatedSentence;
        entry.text = &Label(r, "Text", "", 30.0f, {0.0f, 0.5f}, {46.0f, 0.0f}, {500.0f, 60.0f}, TextAnchor::MiddleLeft);
    }};
}

// A given-damage popup that removes itself after a moment.
Prefab HitPopup() {
    // Like the kill feed entry, this is a recipe run for each popup. The text starts empty; the
    // effect component gets a pointer to it and the popup's lifetime.
    return Prefab{"HitPopup", [](GameObject& root) {
        RectTransform& r = root.AddComponent<RectTransform>();
        r.sizeDelta = {200.0f, 60.0f};
        Text& text = root.AddComponent<Text>();
        text.fontSize = 40.0f;
        text.fontStyle = Text::FontStyle::Bold;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = Color{1.0f, 0.7f, 0.2f, 1.0f};
        text.raycastTarget = false;
        auto& effect = root.AddComponent<GivenDamageEffect>();
        effect.text = &text;
        effect.lifetime = MatchHud::kHitPopupTime;
    }};
}

void BuildKillFeed(Canvas& canvas, UI& ui) {
    // Exactly the size of one entry, and entries hang from its top left corner. The same object
    // serves UI as the parent and as the position of new entries.
    RectTransform& feed = UiBuilder::CreateRect(canvas, "KillFeed", {560.0f, 60.0f});
    Place(feed, {0.0f, 1.0f}, {28.0f, -156.0f});
    KeepTagsOff(feed);
    HudLayout::On(canvas).Register(HudLayout::Slot::KillFeed, feed);
    ui.eliminateParent = &feed.gameObject();
    ui.eliminatePos = &feed.transform();
    ui.eliminateTemplate = EliminateEntry();
    ui.eliminatedTime = MatchHud::kEliminatedTime;

    // Not registered with HudLayout, so the popups stay 90 units above the middle of the screen
    // whatever its shape.
    RectTransform& popups = UiBuilder::CreateRect(canvas, "HitPopups", {200.0f, 60.0f});
    Place(popups, {0.5f, 0.5f}, {0.0f, 90.0f});
    ui.HUD = &popups.gameObject();
    ui.damageEffectTemplate = HitPopup();
}

SpriteRef StreakBack(const char* name, const Color& fill, const Color& edge) {
    auto sprite = std::make_shared<Sprite>(name);
    // The edge colour fills the whole sprite, and the inset fill leaves a rim of it. At 520 x 110
    // the insets of 0.012 and 0.06 come to 6.2 and 6.6 units, so the rim looks even. The last
    // rectangle is a faint shine on the upper half.
    sprite->AddRect({0.0f, 0.0f, 1.0f, 1.0f}, 20.0f, edge);
    sprite->AddRect({0.012f, 0.06f, 0.976f, 0.88f}, 16.0f, fill);
    sprite->AddRect({0.05f, 0.5f, 0.9f, 0.36f}, 12.0f, Color{1.0f, 1.0f, 1.0f, 0.12f});
    return sprite;
}

// The streak banner pops in large, settles, holds and fades; "effect_" resets it so a new
// streak step restarts it from its first frame.
std::shared_ptr<const AnimatorController> StreakController() {
    // No transition leads into "effect_", so a streak starts when that state is played by name. It
    // lasts 0.01 and passes on to "effect", where the banner shrinks into place by 0.2, holds
    // until 1.5 and has faded by 2.0, then returns to "idle". The name "Banner" must match the
    // child built in BuildStreakBanner.
    return AnimatorController::Builder()
        .State("idle", 1.0f).Loop().Hide("Banner")
        .State("effect_", 0.01f).Hide("Banner")
        .State("effect", 2.0f)
            .Show("Banner")
            .Scale("Banner", {1.6f, 1.6f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, 0.2f, Easing::EaseOut)
            .Fade("Banner", 1.0f, 0.0f, 1.5f, 2.0f)
            .Hide("Banner", 2.0f)
        .Transition("effect_", "effect")
        .Transition("effect", "idle")
        .Build();
}

void BuildStreakBanner(Canvas& canvas, UI& ui) {
    // Two levels on purpose. HudLayout writes the scale of the root, while the animation scales
    // the "Banner" child; on a single object they would overwrite each other.
    RectTransform& root = UiBuilder::CreateRect(canvas, "Streak", {520.0f, 110.0f});
    Place(root, {0.5f, 0.5f}, {0.0f, 250.0f});
    Image& banner = UiBuilder::CreateImage(root, "Banner", Color::white, nullptr, {520.0f, 110.0f});
    banner.raycastTarget = false;
    banner.gameObject().AddComponent<CanvasGroup>();
    // Only the child is switched off. The root with the animator stays active and can show it
    // again.
    banner.gameObject().SetActive(false);
    ui.sequelRenderer = &banner;
    // Ordered from the double kill up, so the position in the list is the streak step counted from
    // two kills.
    ui.sequel_backs = {
        StreakBack("streak_double", Color{0.12f, 0.5f, 0.92f, 0.92f}, Color{0.6f, 0.85f, 1.0f, 1.0f}),
        StreakBack("streak_triple", Color{0.5f, 0.24f, 0.86f, 0.92f}, Color{0.82f, 0.68f, 1.0f, 1.0f}),
        StreakBack("streak_quad", Color{0.92f, 0.46f, 0.08f, 0.92f}, Color{1.0f, 0.82f, 0.45f, 1.0f}),
        StreakBack("streak_penta", Color{0.78f, 0.08f, 0.14f, 0.94f}, Color{1.0f, 0.84f, 0.2f, 1.0f}),
    };
    banner.sprite = ui.sequel_backs.front();
    ui.sequel_text = &Label(banner, "Text", "", 58.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 110.0f},
                            TextAnchor::MiddleCenter, Color::white, true);
    ui.doubleKillAnim = &root.gameObject().AddComponent<Animator>(StreakController());
    HudLayout::On(canvas).Register(HudLayout::Slot::Announce, root);
}

// The killed-by banner fades in on "revive" and out when it is cleared.
std::shared_ptr<const AnimatorController> HudController() {
    // Setting "revive" shows the panel and fades it in, clearing it fades it out over 0.3 and
    // hides it. There is no direct way from "revived" back to "revive", so a new death during the
    // fade-out is picked up from "idle". "ended" has no transition out, which is what makes a
    // result final.
    return AnimatorController::Builder()
        .Bool("revive").Bool("result").Bool("final").Bool("menu")
        .State("idle", 1.0f).Loop()
        .State("ended", 1.0f).Loop().Hide("Revive")
        .State("revive", 0.25f).Show("Revive").Fade("Revive", 0.0f, 1.0f, 0.0f, 0.25f)
        .State("revived", 0.3f).FadeTo("Revive", 0.0f, 0.0f, 0.3f).Hide("Revive", 0.3f)
        .Transition("idle", "revive").OnBool("revive", true)
        .Transition("revive", "revived").OnBool("revive", false)
        .Transition("revived", "idle")
        // A declared result puts the killed-by banner away for good.
        .AnyState("ended").OnBool("result", true)
        .Build();
}

void BuildKilledBy(Canvas& canvas, UI& ui) {
    // The controller addresses this panel by the name "Revive", so the two must be changed
    // together.
    Image& panel = Panel(canvas, "Revive", {640.0f, 150.0f}, {0.5f, 0.5f}, {0.0f, -190.0f},
                         Color{0.22f, 0.04f, 0.05f, 0.72f}, 18.0f);
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.0f;
    // The killer is a foe: its name and the edge wear the foes' colour.
    SideColoured(Panel(panel, "Edge", {640.0f, 6.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, kRed, 3.0f), false, TeamRole::Body);
    Label(panel, "Caption", "KILLED BY", 24.0f, {0.5f, 1.0f}, {0.0f, -16.0f}, {600.0f, 34.0f}, TextAnchor::MiddleCenter, kDim);
    ui.killedBy_text = &SideColoured(Label(panel, "KilledBy", "", 50.0f, {0.5f, 0.5f}, {0.0f, -4.0f}, {600.0f, 60.0f},
                                           TextAnchor::MiddleCenter, kRed, true),
                                     false, TeamRole::Text);
    Label(panel, "Respawn", "Respawning...", 22.0f, {0.5f, 0.0f}, {0.0f, 10.0f}, {600.0f, 30.0f}, TextAnchor::MiddleCenter,
          kDim);
    panel.gameObject().SetActive(false);
    // Put on the canvas object, because the panel it shows and hides is its child and starts
    // inactive.
    ui.anim = &canvas.gameObject().AddComponent<Animator>(HudController());
    HudLayout::On(canvas).Register(HudLayout::Slot::KilledBy, *panel.rectTransform());
}

constexpr float kColumnWidth = 600.0f;
constexpr float kRowHeight = 64.0f;
constexpr float kRowGap = 8.0f;

// Column x positions of a row: name, kills, deaths, latency.
constexpr float kNameX = 24.0f;
// The x positions of kills, deaths and latency are the middles of their columns, unlike the
// name's, which is a left edge. Kills at 350 with an 80 unit box start at 310.
constexpr float kKillsX = 350.0f;
constexpr float kDeathsX = 440.0f;
constexpr float kPingX = 530.0f;

// Uses the same x constants and box widths as Row, so captions and values line up. y is measured
// from the column's top edge and is negative going down.
void ColumnHeader(Component& column, float y) {
    const Vector2 left{0.0f, 1.0f};
    Label(column, "HeadName", "NAME", 22.0f, left, {kNameX, y}, {300.0f, 32.0f}, TextAnchor::MiddleLeft, kDim);
    Label(column, "HeadK", "K", 22.0f, left, {kKillsX - 40.0f, y}, {80.0f, 32.0f}, TextAnchor::MiddleCenter, kDim);
    Label(column, "HeadD", "D", 22.0f, left, {kDeathsX - 40.0f, y}, {80.0f, 32.0f}, TextAnchor::MiddleCenter, kDim);
    Label(column, "HeadPing", "PING", 22.0f, left, {kPingX - 50.0f, y}, {100.0f, 32.0f}, TextAnchor::MiddleCenter, kDim);
}

ScoreboardElement& Row(Component& column, int index, float top, bool blueSide) {
    // Rows are 64 + 8 = 72 units apart: with top at -96 the third row, index 2, is at -240.
    const float y = top - static_cast<float>(index) * (kRowHeight + kRowGap);
    Image& back = Panel(column, "Row", {kColumnWidth, kRowHeight}, {0.0f, 1.0f}, {0.0f, y},
                        Color{1.0f, 1.0f, 1.0f, index % 2 == 0 ? 0.32f : 0.22f}, 10.0f);
    SideColoured(back, blueSide, TeamRole::Panel);
    // The component sits on the row's background and holds the four labels, so one pointer is
    // enough for the scoreboard to fill a row.
    auto& row = back.gameObject().AddComponent<ScoreboardElement>();
    const Vector2 left{0.0f, 0.5f};
    row.username = &Label(back, "Username", "", 30.0f, left, {kNameX, 0.0f}, {300.0f, kRowHeight}, TextAnchor::MiddleLeft);
    row.k = &Label(back, "K", "", 30.0f, left, {kKillsX - 40.0f, 0.0f}, {80.0f, kRowHeight}, TextAnchor::MiddleCenter,
                   Color::white, true);
    row.d = &Label(back, "D", "", 30.0f, left, {kDeathsX - 40.0f, 0.0f}, {80.0f, kRowHeight});
    row.ping = &Label(back, "Ping", "", 24.0f, left, {kPingX - 50.0f, 0.0f}, {100.0f, kRowHeight}, TextAnchor::MiddleCenter,
                      kDim);
    return row;
}

// The title names the side by the colour the palette gives it ("ORANGE TEAM").
RectTransform& Column(Component& window, const char* name, bool blueSide, float x) {
    RectTransform& column = UiBuilder::CreateRect(window, name, {kColumnWidth, 560.0f});
    Place(column, {0.5f, 1.0f}, {x, -110.0f});
    Text& title = SideColoured(Label(column, "Title", "", 34.0f, {0.0f, 1.0f}, {0.0f, 0.0f}, {kColumnWidth, 44.0f},
                                     TextAnchor::MiddleLeft, Color::white, true),
                               blueSide, TeamRole::Text);
    // SideColoured has already applied the tag once, but without a text to name. The second Apply,
    // after nameText and nameSuffix are set, is what writes the title.
    auto* tag = title.GetComponent<TeamColorTag>();
    tag->nameText = &title;
    tag->nameSuffix = " TEAM";
    tag->Apply();
    SideColoured(Panel(column, "Rule", {kColumnWidth, 4.0f}, {0.0f, 1.0f}, {0.0f, -48.0f}, Color::white, 2.0f), blueSide,
                 TeamRole::Text);
    ColumnHeader(column, -58.0f);
    return column;
}

Scoreboard& BuildScoreboard(Canvas& canvas) {
    // Just below the clock, so the scores and the clock stay readable above it.
    Image& window = Panel(canvas, "Scoreboard", {1340.0f, 720.0f}, {0.5f, 0.5f}, {0.0f, -30.0f},
                          Color{0.05f, 0.07f, 0.1f, 0.9f}, 22.0f);
    // Hidden through its alpha and not with SetActive, so the Scoreboard component on the same
    // object stays active and can open the window.
    auto& group = window.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    auto& board = window.gameObject().AddComponent<Scoreboard>();
    board.panel = &group;
    Label(window, "Title", "SCOREBOARD", 40.0f, {0.5f, 1.0f}, {0.0f, -26.0f}, {600.0f, 56.0f}, TextAnchor::MiddleCenter,
          Color::white, true);
    // Each column's middle is 300 + 20 = 320 from the centre line, which leaves 40 units between
    // the columns and 50 on either side of the 1340 unit window.
    const float half = kColumnWidth * 0.5f + 20.0f;
    RectTransform& blue = Column(window, "BlueTeam", true, -half);
    RectTransform& red = Column(window, "RedTeam", false, half);
    constexpr float kFirstRow = -96.0f;
    // Both lists grow together, so the same index means the same row on either side. Each side
    // gets a fixed number of rows.
    for (int i = 0; i < MatchHud::kRowsPerSide; ++i) {
        board.blue_elements.push_back(&Row(blue, i, kFirstRow, true));
        board.red_elements.push_back(&Row(red, i, kFirstRow, false));
    }
    Label(window, "Hint", "Release TAB to close", 22.0f, {0.5f, 0.0f}, {0.0f, 18.0f}, {600.0f, 32.0f},
          TextAnchor::MiddleCenter, kDim);
    return board;
}

}  // namespace

MatchHud::Parts MatchHud::Build(Scene& scene) {
    // Comes before the builders, since SideColoured applies the palette as soon as a widget is
    // made.
    TeamColors::Load();
    Canvas& canvas = ScreenCanvas::Create(scene, "HUD");
    auto& scaler = canvas.gameObject().AddComponent<HudScaler>();
    scaler.canvas = &canvas;
    // Copied while the canvas still has the resolution it was created with, as the base for later
    // scaling.
    scaler.baseResolution = canvas.referenceResolution;
    UI& ui = canvas.gameObject().AddComponent<UI>();
    ui.reviveTime = kReviveTime;
    BuildScores(canvas, ui);
    BuildPlayerCard(canvas, ui);
    BuildKillFeed(canvas, ui);
    BuildStreakBanner(canvas, ui);
    BuildKilledBy(canvas, ui);
    // Built last so that it covers the rest of the HUD. BuildHeroHud adds more widgets and has to
    // move it to the end again.
    Scoreboard& board = BuildScoreboard(canvas);
    return {ui, board};
}

}  // namespace hf

// ---- the hero's own part of the HUD ----
namespace hf {
namespace {

const Color kHealth{0.36f, 0.86f, 0.44f, 1.0f};
const Color kHealthTrail{1.0f, 0.84f, 0.5f, 0.9f};
const Color kDamageRed{0.9f, 0.08f, 0.06f, 1.0f};

// A bar that only displays: no handle, no input.
Slider& Bar(Component& parent, const char* name, const Vector2& size, const Color& fill, bool track) {
    Slider& bar = UiBuilder::CreateSlider(parent, name, 0.0f, 1.0f, 1.0f, size);
    bar.interactable = false;
    // The slider comes with a handle, which would make the bar look draggable.
    if (bar.handleRect) bar.handleRect->gameObject().SetActive(false);
    if (bar.fillRect) {
        if (auto* img = bar.fillRect->gameObject().GetComponent<Image>()) img->color = fill;
    }
    // Without a track the background is made clear. The health bar lies exactly over its trail
    // bar, and an opaque background there would hide the trail.
    if (auto* back = bar.transform().Find("Background")) {
        if (auto* img = back->gameObject().GetComponent<Image>()) img->color = track ? Color{0.0f, 0.0f, 0.0f, 0.55f} : Color::clear;
    }
    // Covers every image the slider was built from, so no part of the bar catches a pointer.
    for (Image* img : bar.gameObject().GetComponentsInChildren<Image>()) img->raycastTarget = false;
    return bar;
}

// A thin gauge under the health bar: the gun's ammunition, orange while it is overheated.
void BuildAmmo(Image& healthPanel, Player& player) {
    Label(healthPanel, "AmmoCaption", "AMMO", 20.0f, {0.0f, 0.0f}, {20.0f, 6.0f}, {110.0f, 26.0f}, TextAnchor::MiddleRight,
          kDim, true);
    // Starts at x = 146 like the health bars above it, so the two gauges share a left edge.
    Image& track = Panel(healthPanel, "Ammo", {400.0f, 14.0f}, {0.0f, 0.0f}, {146.0f, 12.0f}, Color{0.0f, 0.0f, 0.0f, 0.55f},
                         7.0f);
    Image& fill = Panel(track, "Fill", {400.0f, 14.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, Color::white, 7.0f);
    // A filled image is cut off at its fill amount instead of being resized, so its rounded left
    // end keeps its shape as the ammunition drops.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    auto& gauge = track.gameObject().AddComponent<AmmoGauge>();
    gauge.player = &player;
    gauge.fill = &fill;
    // Anchored to the track's right end and pushed 62 units past it, so the 56 unit box begins 6
    // units after the track.
    gauge.count = &Label(track, "Count", "", 26.0f, {1.0f, 0.5f}, {62.0f, 0.0f}, {56.0f, 30.0f}, TextAnchor::MiddleRight,
                         Color::white, true);
}

void BuildHealth(Canvas& canvas, Player& player) {
    Image& panel = Panel(canvas, "Health", {640.0f, 96.0f}, {0.5f, 0.0f}, {0.0f, 24.0f});
    Label(panel, "HpCaption", "HEALTH", 22.0f, {0.0f, 0.5f}, {20.0f, 12.0f}, {110.0f, 40.0f}, TextAnchor::MiddleRight, kDim,
          true);
    RectTransform& bars = UiBuilder::CreateRect(panel, "Bars", {470.0f, 40.0f});
    Place(bars, {0.0f, 0.5f}, {146.0f, 12.0f});
    // The trail bar is created first and so lies behind. Only it has a track; the bar in front is
    // see-through where it is empty, and the trail shows there.
    player.hpBackBar = &Bar(bars, "HpBackBar", {470.0f, 40.0f}, kHealthTrail, true);
    player.hpBar = &Bar(bars, "HpBar", {470.0f, 40.0f}, kHealth, false);
    // "136 / 150" across the middle of the bar: the health, then the maximum.
    player.hp_text = &Label(bars, "Hp", "", 32.0f, {0.5f, 0.5f}, {-6.0f, 0.0f}, {160.0f, 40.0f}, TextAnchor::MiddleRight,
                            Color::white, true);
    // Label made the pivot the centre. Moving it to the right edge makes the number end 6 units
    // left of the middle and grow to the left; with the centre pivot the 160 unit box would end 74
    // units to the right. The maximum is the mirror image, starting 6 units right of the middle.
    player.hp_text->rectTransform()->pivot = {1.0f, 0.5f};
    player.maxHp_text = &Label(bars, "MaxHp", "", 32.0f, {0.5f, 0.5f}, {6.0f, 0.0f}, {160.0f, 40.0f},
                               TextAnchor::MiddleLeft, Color{1.0f, 1.0f, 1.0f, 0.85f}, true);
    player.maxHp_text->rectTransform()->pivot = {0.0f, 0.5f};
    HudLayout::On(canvas).Register(HudLayout::Slot::Health, *panel.rectTransform());
    // Sits on the canvas and points at the panel, so it stays active when the panel is hidden. The
    // layout keeps the health slot reserved meanwhile.
    auto& global = canvas.gameObject().AddComponent<GlobalHealthBar>();
    global.healthBar = &panel.gameObject();
    BuildAmmo(panel, player);

    // Stretched over the whole screen with an alpha of zero, so raycasts are turned off on both
    // the image and the group; otherwise an invisible sheet could swallow every touch.
    Image& heal = UiBuilder::CreateImage(canvas, "HealOverlay", Color{0.3f, 1.0f, 0.45f, 0.35f});
    heal.raycastTarget = false;
    heal.rectTransform()->Stretch();
    auto& group = heal.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    player.healCanvas = &group;
    // Comes after the bars and texts are assigned, so the HUD shows the hero's health from the
    // start.
    player.UpdateHP();
}

// The ultimate panel flares in the hero's colour while "medusa" or "leo" runs.
std::shared_ptr<const AnimatorController> UltiPanelController() {
    // There are no transitions, so each state is entered by name and loops until another one is
    // played. The glow grows by 18% every 0.6 for "medusa" and by 25% every 0.4 for "leo". "Glow"
    // must match the child built in BuildUltimate.
    return AnimatorController::Builder()
        .State("base", 1.0f).Loop().Hide("Glow")
        .State("medusa", 0.6f).Loop().Show("Glow")
            .Scale("Glow", {1.0f, 1.0f, 1.0f}, {1.18f, 1.18f, 1.0f}, 0.0f, 0.6f)
        .State("leo", 0.4f).Loop().Show("Glow")
            .Scale("Glow", {1.0f, 1.0f, 1.0f}, {1.25f, 1.25f, 1.0f}, 0.0f, 0.4f)
        .Build();
}

SpriteRef Icon(const char* name, const std::vector<std::pair<Rect, Color>>& ellipses) {
    auto sprite = std::make_shared<Sprite>(name);
    // Drawn in list order, so a later ellipse covers an earlier one, as the pupil does on the eye.
    for (const auto& [area, color] : ellipses) sprite->AddEllipse(area, color);
    return sprite;
}

// One skill icon per hero, indexed by hero index: a burst, an eye, a paw-like blaze, a drop.
std::vector<SpriteRef> UltimateIcons() {
    const Color w{1.0f, 1.0f, 1.0f, 0.95f};
    // The order has to match the hero indices, as does the list of descriptions in
    // AddUltimateInfo. A new hero needs an entry in both.
    return {
        Icon("ulti_burst", {{{0.3f, 0.3f, 0.4f, 0.4f}, w}, {{0.15f, 0.45f, 0.7f, 0.1f}, w}, {{0.45f, 0.15f, 0.1f, 0.7f}, w}}),
        Icon("ulti_medusa", {{{0.15f, 0.3f, 0.7f, 0.4f}, w}, {{0.38f, 0.38f, 0.24f, 0.24f}, Color{0.2f, 0.6f, 0.3f, 1.0f}}}),
        Icon("ulti_leo", {{{0.25f, 0.35f, 0.5f, 0.5f}, w}, {{0.2f, 0.15f, 0.18f, 0.18f}, w}, {{0.62f, 0.15f, 0.18f, 0.18f}, w}}),
        Icon("ulti_plague", {{{0.3f, 0.35f, 0.4f, 0.45f}, w}, {{0.4f, 0.2f, 0.2f, 0.25f}, w}}),
    };
}

// A round skill button; the HudLayout moves it into the corner on a desktop and onto the arc
// round FIRE in touch play.
Button& SkillButton(Canvas& canvas, const char* name, float size, const Vector2& position, const char* key) {
    Button& button = UiBuilder::CreateButton(canvas, name, "", {size, size});
    Place(*button.gameObject().GetComponent<RectTransform>(), {1.0f, 0.0f}, position);
    if (auto* img = button.gameObject().GetComponent<Image>()) {
        img->sprite = Sprite::Circle();
        img->color = Color{0.06f, 0.08f, 0.12f, 0.7f};
    }
    // Done before the key label is added, so the Text found here is the button's own empty caption
    // and not the key letter.
    if (auto* label = button.gameObject().GetComponentInChildren<Text>()) label->gameObject().SetActive(false);
    // The key letter is of use only with a keyboard. For a size of 190 it hangs 34.2 units below
    // the button, within the 41.8 that HudLayout leaves free there on a desktop.
    if (!Input::touchSupported()) {
        Label(button, "Key", key, size * 0.2f, {0.5f, 0.0f}, {0.0f, -size * 0.18f}, {size, size * 0.3f},
              TextAnchor::MiddleCenter, Color::white, true);
    }
    return button;
}

// What the selected hero's ultimate does, shown while a pointer rests on its button.
void AddUltimateInfo(Button& button) {
    static const char* const kWhat[] = {"BURST: a volley from the hip", "PETRIFY: 20 to every red bot near you, blinded 5 s",
                                        "RAMPAGE: faster, endless ammo, harder hits", "PLAGUE: poison on every bullet"};
    // The hero is read once, while the HUD is built, so the text does not follow a later change of
    // the stored choice.
    const int hero = PlayerPrefs::GetInt(prefs::hero);
    // A stored index without a description gets no info panel; the button itself still works.
    if (hero < 0 || hero >= static_cast<int>(std::size(kWhat))) return;
    Image& panel = Panel(button, "Info", {520.0f, 64.0f}, {1.0f, 1.0f}, {0.0f, 70.0f}, kPanel, 14.0f);
    Label(panel, "Text", kWhat[hero], 26.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 64.0f});
    // Starts hidden, and ExtraInformation on the button gets the panel to show. Panel has turned
    // its raycasts off, so it does not take the pointer away from the button.
    panel.gameObject().SetActive(false);
    button.gameObject().AddComponent<ExtraInformation>().panel = &panel.gameObject();
}


void BuildUltimate(Canvas& canvas, UI& ui, UltiManager& ulti, SkillPics& pics) {
    constexpr float kSize = 190.0f;
    Button& button = SkillButton(canvas, "UltiButton", kSize, {-40.0f, 60.0f}, "R");
    Image& glow = UiBuilder::CreateImage(button, "Glow", Color{1.0f, 0.85f, 0.3f, 0.35f}, Sprite::Circle(), {kSize, kSize});
    glow.raycastTarget = false;
    // Moves the glow behind the button's other children, so it does not tint the key letter.
    glow.transform().SetAsFirstSibling();
    Image& fill = UiBuilder::CreateImage(button, "Fill", Color::white, Sprite::Ring(0.16f), {kSize * 0.92f, kSize * 0.92f});
    // A radial fill lets the ring show the charge as a partial circle; UltiManager gets the image
    // to drive it.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.raycastTarget = false;
    ulti.ultiImage = &fill;
    Image& icon = UiBuilder::CreateImage(button, "Icon", Color::white, nullptr, {kSize * 0.5f, kSize * 0.5f});
    icon.raycastTarget = false;
    pics.q_image = &icon;
    pics.q_images = UltimateIcons();
    // Captured by reference, so the UltiManager has to outlive the button.
    button.onClick.AddListener([&ulti] { ulti.Use(); });
    // Placed on the button, since the controller looks for "Glow" among the children of its own
    // object.
    ui.ultiPanelAnim = &button.gameObject().AddComponent<Animator>(UltiPanelController());
    AddUltimateInfo(button);
    HudLayout::On(canvas).Register(HudLayout::Slot::Ulti, *button.GetComponent<RectTransform>());
}

void BuildBagButton(Canvas& canvas, BagThrower& bag, SkillPics& pics) {
    constexpr float kSize = 130.0f;
    Button& button = SkillButton(canvas, "BagButton", kSize, {-270.0f, 60.0f}, "E");
    Image& icon = UiBuilder::CreateImage(button, "Icon", Color::white, nullptr, {kSize * 0.55f, kSize * 0.55f});
    icon.raycastTarget = false;
    pics.e_image = &icon;
    const SpriteRef bagIcon = Icon("skill_bag", {{{0.2f, 0.3f, 0.6f, 0.55f}, Color{0.55f, 0.9f, 0.35f, 1.0f}},
                                                 {{0.38f, 0.15f, 0.24f, 0.2f}, Color{0.55f, 0.9f, 0.35f, 1.0f}}});
    // The bag looks the same for every hero, so the one icon fills all four places and a lookup by
    // hero index works as it does for the ultimates.
    pics.e_images.assign(4, bagIcon);
    // Captured by reference as well, so the BagThrower must live as long as this button.
    button.onClick.AddListener([&bag] { bag.Use(); });
    HudLayout::On(canvas).Register(HudLayout::Slot::Bag, *button.GetComponent<RectTransform>());
}

// A ring round the crosshair that grows while the gun is overheated.
void BuildReloadRing(Canvas& canvas) {
    // Not registered with HudLayout: the ring belongs round the crosshair and stays in the middle
    // of the screen.
    RectTransform& root = UiBuilder::CreateRect(canvas, "Reload", {150.0f, 150.0f});
    Place(root, {0.5f, 0.5f}, {0.0f, 0.0f});
    Image& ring = UiBuilder::CreateImage(root, "Ring", Color{1.0f, 0.45f, 0.2f, 0.9f}, Sprite::Ring(0.1f), {150.0f, 150.0f});
    ring.raycastTarget = false;
    Label(ring, "Overheat", "OVERHEAT", 22.0f, {0.5f, 0.0f}, {0.0f, -34.0f}, {220.0f, 30.0f}, TextAnchor::MiddleCenter,
          Color{1.0f, 0.55f, 0.3f, 1.0f}, true);
    // At scale zero the ring and its "OVERHEAT" label, a child of it, are invisible while the
    // object stays active. ReloadUI on the root gets the ring to scale it up.
    ring.transform().SetLocalScale(Vector3(0.0f));
    auto& reload = root.gameObject().AddComponent<ReloadUI>();
    reload.obj = &ring.gameObject();
}

// A damage number: a bold label that fades out once it stops collecting, then removes itself.
Prefab DamageNumber() {
    return Prefab{"DamageNumber", [](GameObject& root) {
        RectTransform& r = root.AddComponent<RectTransform>();
        r.sizeDelta = {220.0f, 70.0f};
        Text& text = root.AddComponent<Text>();
        text.fontSize = 54.0f;
        text.fontStyle = Text::FontStyle::Bold;
        text.alignment = TextAnchor::MiddleCenter;
        text.raycastTarget = false;
        text.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        // A name tag behind the number gives way to it, so the two never print over each other.
        root.AddComponent<WorldOverlayBlocker>();
        root.AddComponent<CanvasGroup>();
        // Static inside the function, so all damage numbers share one controller built for the
        // first of them. "closing" can be entered from any state, so a number that is still
        // popping in can be closed too.
        static const auto controller = AnimatorController::Builder()
            .Bool("close")
            .State("open", 0.15f).Scale("", {1.4f, 1.4f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, 0.15f, Easing::EaseOut)
            .State("shown", 1.0f).Loop()
            .State("closing", 0.35f).Fade("", 1.0f, 0.0f, 0.0f, 0.35f)
            .Transition("open", "shown")
            .AnyState("closing").OnBool("close", true)
            .Build();
        auto& number = root.AddComponent<DamageTextEffect>();
        number.text = &text;
        number.anim = &root.AddComponent<Animator>(controller);
        // Slightly longer than the 0.35 of the "closing" state, so the fade is over before the
        // number is removed.
        number.removeAfterClose = 0.4f;
    }};
}

void BuildDamageNumbers(Canvas& canvas, EnemyManager* spawner) {
    // Right of and below the crosshair: the name tags of the bots in the sights are above it.
    RectTransform& area = UiBuilder::CreateRect(canvas, "DamageNumbers", {10.0f, 10.0f});
    Place(area, {0.5f, 0.5f}, {170.0f, -120.0f});
    auto& manager = area.gameObject().AddComponent<DamageEffectManager>();
    manager.effect = DamageNumber();
    manager.spawnParent = &area.gameObject();
    manager.spawnRangeX = {-90.0f, 90.0f};
    manager.spawnRangeY = {-15.0f, 30.0f};
    // Without a spawner the area is still built, but no enemy manager is given it.
    if (spawner) spawner->damageEffectManager = &manager;
}

ComboManager& BuildCombo(Canvas& canvas) {
    Image& panel = Panel(canvas, "Combo", {220.0f, 150.0f}, {1.0f, 0.5f}, {-40.0f, 300.0f},
                         Color{0.5f, 0.1f, 0.08f, 0.7f}, 18.0f);
    Label(panel, "Caption", "COMBO", 26.0f, {0.5f, 1.0f}, {0.0f, -10.0f}, {200.0f, 34.0f}, TextAnchor::MiddleCenter, kDim,
          true);
    // On the canvas and not on the panel, so it stays active while the panel it shows and hides is
    // off.
    auto& combo = canvas.gameObject().AddComponent<ComboManager>();
    combo.text = &Label(panel, "Count", "", 72.0f, {0.5f, 0.0f}, {0.0f, 12.0f}, {200.0f, 90.0f},
                        TextAnchor::MiddleCenter, Color{1.0f, 0.85f, 0.3f, 1.0f}, true);
    // The number's own transform, a child of the registered panel, so moving or scaling it does
    // not clash with the scale HudLayout writes on the panel.
    combo.textObj = &combo.text->transform();
    combo.comboPanel = &panel.gameObject();
    combo.comboTime = MatchHud::kComboTime;
    HudLayout::On(canvas).Register(HudLayout::Slot::Combo, *panel.rectTransform());
    return combo;
}

void BuildFirstKill(Canvas& canvas) {
    // Split like the streak banner: the layout scales this root, and the animation scales and
    // hides the "Banner" child.
    RectTransform& root = UiBuilder::CreateRect(canvas, "FirstKill", {520.0f, 90.0f});
    Place(root, {0.5f, 1.0f}, {0.0f, -270.0f});
    Image& banner = Panel(root, "Banner", {520.0f, 90.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, Color{0.7f, 0.1f, 0.1f, 0.85f}, 18.0f);
    Label(banner, "Text", "FIRST BLOOD", 48.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 90.0f}, TextAnchor::MiddleCenter,
          Color::white, true);
    banner.gameObject().SetActive(false);
    // Driven by one flag: the banner pops in when "firstKill" is set and stays until it is
    // cleared.
    static const auto controller = AnimatorController::Builder()
        .Bool("firstKill")
        .State("idle", 1.0f).Loop().Hide("Banner")
        .State("shown", 1.0f).Loop().Show("Banner")
            .Scale("Banner", {1.5f, 1.5f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, 0.2f, Easing::EaseOut)
        .Transition("idle", "shown").OnBool("firstKill", true)
        .Transition("shown", "idle").OnBool("firstKill", false)
        .Build();
    auto& text = root.gameObject().AddComponent<TextEffectManager>();
    text.anim = &root.gameObject().AddComponent<Animator>(controller);
    // Shares its slot with the streak banner. The slot takes the larger height, 110, so both are
    // centred in the same place with the same scale.
    HudLayout::On(canvas).Register(HudLayout::Slot::Announce, root);
}

// Bands along the screen's edges, stacked so the colour thickens toward the border.
SpriteRef EdgeFlash() {
    auto sprite = std::make_shared<Sprite>("edge_flash");
    const Color band = kDamageRed.WithAlpha(0.16f);
    // The five bands start at the same border and grow from 0.018 to 0.09 of the width. At the
    // very edge all five overlap, giving 1 - 0.84^5 = 0.58 opacity, and the innermost strip has
    // just 0.16. The factor 1.6 for top and bottom makes up for the screen being wider than it is
    // high: 173 against 156 units at 1920 x 1080.
    for (int i = 1; i <= 5; ++i) {
        const float w = 0.018f * static_cast<float>(i);
        sprite->AddRect({0.0f, 0.0f, w, 1.0f}, 0.0f, band);
        sprite->AddRect({1.0f - w, 0.0f, w, 1.0f}, 0.0f, band);
        sprite->AddRect({0.0f, 0.0f, 1.0f, w * 1.6f}, 0.0f, band);
        sprite->AddRect({0.0f, 1.0f - w * 1.6f, 1.0f, w * 1.6f}, 0.0f, band);
    }
    return sprite;
}

// Red edges that flash on every hit, and the arrow that points toward the attacker.
void BuildHitFeedback(Canvas& canvas, Player& player) {
    Image& flash = UiBuilder::CreateImage(canvas, "DamageFlash", Color::white, EdgeFlash());
    flash.raycastTarget = false;
    flash.rectTransform()->Stretch();
    // Invisible until the animator raises it, and stretched over the screen with raycasts off so
    // it does not block input.
    flash.gameObject().AddComponent<CanvasGroup>().alpha = 0.0f;
    // The flash peaks at 0.08 and is gone by 0.5. "hit" is left only when "damage" is cleared, so
    // the flag has to drop and be set again for another flash.
    static const auto flashController = AnimatorController::Builder()
        .Bool("damage")
        .State("idle", 1.0f).Loop()
        .State("hit", 0.5f).Fade("", 0.0f, 0.85f, 0.0f, 0.08f).FadeTo("", 0.0f, 0.08f, 0.5f)
        .Transition("idle", "hit").OnBool("damage", true)
        .Transition("hit", "idle").OnBool("damage", false)
        .Build();
    auto& hud = flash.gameObject().AddComponent<DamageHUD>();
    hud.anim = &flash.gameObject().AddComponent<Animator>(flashController);

    // The pivot sits in the middle of the screen and the arrow 250 units above it. Turning the
    // pivot swings the arrow round a circle of that radius while it keeps pointing outward.
    RectTransform& pivot = UiBuilder::CreateRect(canvas, "HitDirection", {10.0f, 10.0f});
    Place(pivot, {0.5f, 0.5f}, {0.0f, 0.0f});
    Image& arrow = UiBuilder::CreateImage(pivot, "Arrow", kDamageRed, Sprite::Arrow(false), {120.0f, 70.0f});
    arrow.raycastTarget = false;
    Place(*arrow.rectTransform(), {0.5f, 0.5f}, {0.0f, 250.0f});
    // The arrow is hidden, not the pivot, because the pivot carries the animator and the
    // indicator.
    arrow.gameObject().SetActive(false);
    static const auto arrowController = AnimatorController::Builder()
        .Bool("active")
        .State("off", 1.0f).Loop().Hide("Arrow")
        .State("on", 1.0f).Loop().Show("Arrow")
        .Transition("off", "on").OnBool("active", true)
        .Transition("on", "off").OnBool("active", false)
        .Build();
    auto& indicator = pivot.gameObject().AddComponent<DamageIndicator>();
    indicator.indicator = &pivot;
    indicator.anim = &pivot.gameObject().AddComponent<Animator>(arrowController);
    player.indicator = &indicator;
}

}  // namespace

// Adds the hero's widgets and components to the canvas that Build made, so Build has to come
// first, and each call would add another set. The enemy manager should already be set on ui,
// because it is read here and not looked up again.
void MatchHud::BuildHeroHud(UI& ui, Player& player, UltiManager& ulti, BagThrower* bag) {
    Canvas* canvas = ui.gameObject().GetComponent<Canvas>();
    if (!canvas) {
        Log::Error("MatchHud: the HUD has no canvas");
        return;
    }
    // Comes first so that the red edges and the arrow lie under the panels built after them.
    BuildHitFeedback(*canvas, player);
    BuildHealth(*canvas, player);
    BuildReloadRing(*canvas);
    BuildDamageNumbers(*canvas, ui.enemyManager);
    ComboManager& combo = BuildCombo(*canvas);
    // The player and the enemy manager share one counter. With no enemy manager the panel is still
    // built and the player alone holds it.
    player.comboManager = &combo;
    if (ui.enemyManager) ui.enemyManager->comboManager = &combo;
    BuildFirstKill(*canvas);
    // Created before both button builders, which each fill in their own half of its images.
    auto& pics = canvas->gameObject().AddComponent<SkillPics>();
    BuildUltimate(*canvas, ui, ulti, pics);
    // A hero without a bag gets no button, and the layout then treats the slot as absent.
    if (bag) BuildBagButton(*canvas, *bag, pics);
    canvas->gameObject().AddComponent<EffectsManager>();
    // The scoreboard opens over the hit feedback and damage numbers built after it.
    if (Transform* board = canvas->transform().Find("Scoreboard")) board->SetAsLastSibling();
}

}  // namespace hf
