/*
 * Prepares the three animated parts of a match opening and hands them to the flow manager, which
 * gets the opening's length as well. The camera flight and the banner are animator controllers
 * built in code, while the title card is a plain canvas group for the flow to fade. Nothing here
 * plays the sequence or waits for it. The camera part needs only the player's camera; the card and
 * the banner also need a canvas on the interface.
 */
#include "scenes/match/MatchOpening.h"

#include "game/hud/UI.h"
#include "game/match/GameFlowManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/ui/Ui.h"

namespace hf {
namespace {

// Where the movement controller puts the camera: standing height times its ratio.
Vector3 EyePosition(const Player& player) {
    // Without a movement controller the eye falls back to 1.6 units above the root.
    const auto* move = player.coreController;
    const float eye = move ? move->capsuleHeightStanding * move->cameraHeightRatio : 1.6f;
    return {0.0f, eye, 0.0f};
}

std::shared_ptr<const AnimatorController> CameraFlight(float seconds, const Vector3& eye) {
    const Vector3 above{0.0f, eye.y + MatchOpening::kRise, -MatchOpening::kBack};
    return AnimatorController::Builder()
        .State("opening", seconds)
            .Move("", above, eye, 0.0f, seconds, Easing::EaseInOut)
            .Rotate("", {MatchOpening::kPitch, 0.0f, 0.0f}, Vec3::zero, 0.0f, seconds, Easing::EaseInOut)
        .Build();
}

// The controller is built once and shared by every later match. "waiting" loops hidden until
// "start" turns true; "go" then shrinks the banner from 1.8 to full size in 0.25 seconds, holds
// it, fades it from 0.9 to 1.4 seconds and passes on to "done", which keeps it hidden.
std::shared_ptr<const AnimatorController> FightBanner() {
    static const auto controller = AnimatorController::Builder()
        .Bool("start")
        .State("waiting", 1.0f).Loop().Hide("Banner")
        .State("go", 1.4f)
            .Show("Banner")
            .Scale("Banner", {1.8f, 1.8f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, 0.25f, Easing::EaseOut)
            .Fade("Banner", 1.0f, 0.0f, 0.9f, 1.4f)
            .Hide("Banner", 1.4f)
        .State("done", 1.0f).Loop().Hide("Banner")
        .Transition("waiting", "go").OnBool("start", true)
        .Transition("go", "done")
        .Build();
    return controller;
}

Text& Line(Component& parent, const char* name, const std::string& text, float size, float y, const Color& color) {
    Text& t = UiBuilder::CreateText(parent, name, text, size, TextAnchor::MiddleCenter, {1400.0f, size * 1.5f});
    t.raycastTarget = false;
    t.color = color;
    t.fontStyle = Text::FontStyle::Bold;
    t.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    t.rectTransform()->anchoredPosition = {0.0f, y};
    return t;
}

// The title card: a band across the lower third with the mode and the objective.
CanvasGroup& TitleCard(Canvas& canvas, const std::string& title, const std::string& hint) {
    RectTransform& card = UiBuilder::CreateRect(canvas, "TitleCard", {1920.0f, 220.0f});
    card.anchoredPosition = {0.0f, -250.0f};
    Image& band = UiBuilder::CreateImage(card, "Band", Color{0.04f, 0.06f, 0.1f, 0.7f}, nullptr, {1920.0f, 220.0f});
    band.raycastTarget = false;
    Line(card, "Title", title, 86.0f, 30.0f, Color::white);
    Line(card, "Hint", hint, 34.0f, -62.0f, Color{0.85f, 0.9f, 1.0f, 0.9f});
    // One group over the card lets a single alpha fade the band and both lines together.
    return card.gameObject().AddComponent<CanvasGroup>();
}

Animator& StartBanner(Canvas& canvas) {
    RectTransform& root = UiBuilder::CreateRect(canvas, "Fight", {600.0f, 160.0f});
    // High above the crosshair: the first hits' damage numbers pop just right of it, and the
    // score panel sits above this.
    root.anchoredPosition = {0.0f, 220.0f};
    // The name must stay "Banner" and the object a direct child of the root, because the
    // controller's clips find it by that path.
    RectTransform& banner = UiBuilder::CreateRect(root, "Banner", {600.0f, 160.0f});
    banner.gameObject().AddComponent<CanvasGroup>();
    Line(banner, "Text", "FIGHT!", 120.0f, 0.0f, Color{1.0f, 0.86f, 0.3f, 1.0f});
    banner.gameObject().SetActive(false);
    // The animator sits on the root, which stays active, so it can switch the inactive banner back
    // on.
    return root.gameObject().AddComponent<Animator>(FightBanner());
}

}  // namespace

void MatchOpening::Build(GameFlowManager& flow, Player& player, UI& ui, float seconds, const std::string& title,
                         const std::string& hint) {
    flow.startSequenceTime = seconds;
    if (player.cam) {
        flow.camAnimator = &player.cam->AddComponent<Animator>(CameraFlight(seconds, EyePosition(player)));
    }
    Canvas* canvas = ui.GetComponent<Canvas>();
    // With no canvas the camera flight is still set up, but the card and the banner stay
    // unassigned.
    if (!canvas) return;
    flow.finalCanvas = &TitleCard(*canvas, title, hint);
    flow.hud = &StartBanner(*canvas);
}

}  // namespace hf
