/*
 * Builds the touch controls under the HUD canvas and wires them to the player. The small builder
 * functions each make one widget: a touchable image, decorations that let touches through, and the
 * behaviour component on the touchable image's own object. Build creates the look pad first, then
 * the stick and the buttons, so that these lie above the pad, registers stick and buttons with the
 * canvas layout, and hands the same pointers to the player, its movement controller and a
 * ControlsManager. The controls are created and wired in desktop play too; the touch check decides
 * only pc_mode and whether the control root is active.
 */
#include "scenes/hud/TouchHud.h"

#include "game/player/ControlsManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerInputHandler.h"
#include "game/player/TouchButton.h"
#include "game/player/TouchController.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/WorldOverlayBlocker.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Ui.h"
#include "scenes/hud/HudLayout.h"

namespace hf {
namespace {

// Alpha 0 keeps an image unseen while it still serves as the touch area of a button or of the look
// pad.
const Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
const Color kReleased{1.0f, 1.0f, 1.0f, 0.28f};
const Color kPressed{1.0f, 1.0f, 1.0f, 0.6f};

// The position is an offset from the anchor point: anchor {1, 0} with {-210, 210} lies 210 units
// in from the right edge and 210 up from the bottom.
RectTransform& Place(RectTransform& r, const Vector2& anchor, const Vector2& position) {
    r.SetAnchor(anchor);
    r.anchoredPosition = position;
    return r;
}

// The base carries the Joystick and takes the touches; the knob is its child, so moving or scaling
// the base takes the knob along. The knob's diameter is 300 * 0.42 = 126 units.
Joystick& BuildStick(Component& root) {
    Image& base = UiBuilder::CreateImage(root, "Joystick", kReleased, Sprite::Circle(), {TouchHud::kStickSize, TouchHud::kStickSize});
    Place(*base.rectTransform(), {0.0f, 0.0f}, {TouchHud::kStickSize, TouchHud::kStickSize});
    base.gameObject().AddComponent<WorldOverlayBlocker>();
    Image& knob = UiBuilder::CreateImage(base, "Handle", kPressed, Sprite::Circle(),
                                         {TouchHud::kStickSize * 0.42f, TouchHud::kStickSize * 0.42f});
    // The knob lies on top of the base, so as a raycast target it would catch the touch meant for
    // the Joystick there.
    knob.raycastTarget = false;
    auto& stick = base.gameObject().AddComponent<Joystick>();
    stick.handle = knob.rectTransform();
    stick.handleRange = 0.75f;
    stick.deadZone = 0.08f;
    return stick;
}

// An invisible area over the right half of the screen; the buttons sit on top of it.
TouchController& BuildLookPad(Component& root) {
    Image& area = UiBuilder::CreateImage(root, "LookPad", kClear);
    RectTransform& r = *area.rectTransform();
    // The anchors span the right half and the full height, and the zero size and offset below add
    // nothing to that span, so the pad follows the canvas size: on a 1920 x 1080 canvas it covers
    // 960 x 1080.
    r.anchorMin = {0.5f, 0.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.sizeDelta = Vector2(0.0f);
    r.anchoredPosition = Vector2(0.0f);
    auto& pad = area.gameObject().AddComponent<TouchController>();
    pad.loadSettings = true;
    pad.baseSens = TouchHud::kBaseSens;
    pad.indexSens = TouchHud::kIndexSens;
    pad.x_multiplier = TouchHud::kXMultiplier;
    return pad;
}

// A round button: a dark disc inside a ring of the button's colour while released, the disc
// filled with that colour while pressed, so it reads over a bright sky and over the gun alike.
SpriteRef ButtonFace(const char* name, const Color& ring, const Color& fill) {
    auto sprite = std::make_shared<Sprite>(name);
    sprite->AddEllipse({0.0f, 0.0f, 1.0f, 1.0f}, ring);
    // Drawn after the ring ellipse so that it lies over it. The inset of 0.07 on each side (0.07 +
    // 0.86 + 0.07 = 1) leaves a rim of 7% of the diameter, about 15 units on the 210 unit FIRE
    // button.
    sprite->AddEllipse({0.07f, 0.07f, 0.86f, 0.86f}, fill);
    return sprite;
}

// The clear parent is the only part that takes touches; both faces and the label are children with
// raycasts off, so the press reaches the TouchButton on the parent. Its `enable` gets the pressed
// face and its `disable` the released one.
TouchButton& BuildButton(Component& root, const char* name, const char* label, float size, const Color& tint) {
    Image& hit = UiBuilder::CreateImage(root, name, kClear, Sprite::Circle(), {size, size});
    // Only a starting place: buttons of equal size, such as AIM, JUMP and CROUCH, coincide here
    // until the HudLayout moves them apart.
    Place(*hit.rectTransform(), {1.0f, 0.0f}, {-size, size});
    hit.gameObject().AddComponent<WorldOverlayBlocker>();
    const Color shade{0.05f, 0.07f, 0.1f, 0.5f};
    Image& released = UiBuilder::CreateImage(hit, "Released", Color::white,
                                              ButtonFace("released", tint.WithAlpha(0.9f), shade), {size, size});
    released.raycastTarget = false;
    Image& pressed = UiBuilder::CreateImage(hit, "Pressed", Color::white,
                                            ButtonFace("pressed", Color{1.0f, 1.0f, 1.0f, 0.95f}, tint.WithAlpha(0.85f)),
                                            {size, size});
    pressed.raycastTarget = false;
    Text& text = UiBuilder::CreateText(hit, "Label", label, size * 0.22f, TextAnchor::MiddleCenter, {size, size * 0.4f});
    text.fontStyle = Text::FontStyle::Bold;
    text.raycastTarget = false;
    auto& button = hit.gameObject().AddComponent<TouchButton>();
    button.enable = &pressed.gameObject();
    button.disable = &released.gameObject();
    return button;
}

}  // namespace

TouchHud::Controls TouchHud::Build(Component& hudCanvas, Player& player) {
    const bool touchPlay = Input::touchSupported();
    PlayerCharacterController* movement = player.coreController;
    // Stays null when the player has no core; the null is passed on to the buttons and the
    // ControlsManager.
    PlayerWeaponsManager* weapons = player.core ? player.core->GetComponent<PlayerWeaponsManager>() : nullptr;
    Scene& scene = hudCanvas.scene();

    Controls c;
    RectTransform& root = UiBuilder::CreateRect(hudCanvas, "TouchControls");
    root.Stretch();
    // Behind the rest of the HUD: the look pad must not swallow taps meant for HUD buttons.
    root.transform().SetAsFirstSibling();
    c.root = &root.gameObject();
    c.lookPad = &BuildLookPad(root);
    c.joystick = &BuildStick(root);
    // FIRE under the right thumb in the corner; the rest round it within the thumb's reach.
    const Color move{0.85f, 0.85f, 0.9f, 1.0f};
    c.fire = &BuildButton(root, "FireButton", "FIRE", kFireSize, Color{0.95f, 0.32f, 0.22f, 1.0f});
    // FIRE and AIM are marked by flags and get no `pressed` callback; the other three get
    // callbacks and no flag.
    c.fire->shoot = true;
    c.aim = &BuildButton(root, "AimButton", "AIM", kAimSize, Color{0.3f, 0.62f, 1.0f, 1.0f});
    c.aim->aim = true;
    c.jump = &BuildButton(root, "JumpButton", "JUMP", kMoveSize, move);
    c.crouch = &BuildButton(root, "CrouchButton", "CROUCH", kMoveSize, move);
    c.gunChange = &BuildButton(root, "GunChangeButton", "GUN", kGunChangeSize, Color{0.95f, 0.8f, 0.3f, 1.0f});
    PlayerInputHandler* input = player.playerInputHandler;
    if (input) {
        // The callbacks keep a raw pointer, so the input handler must live as long as the buttons
        // can be pressed. Without a handler they stay unset.
        c.jump->pressed = [input] { input->JumpButton(); };
        c.crouch->pressed = [input] { input->CrouchButton(); };
        c.gunChange->pressed = [input] { input->ChangeWeaponButton(); };
    }
    for (TouchButton* b : {c.fire, c.aim, c.jump, c.crouch, c.gunChange}) {
        b->controller = c.lookPad;
        b->manager = weapons;
        b->autoShoot = player.autoShoot;
    }
    // When the object has no Canvas component, nothing is registered and the controls keep the
    // positions their builders gave them.
    if (Canvas* canvas = hudCanvas.GetComponent<Canvas>()) {
        HudLayout& layout = HudLayout::On(*canvas);
        using S = HudLayout::Slot;
        layout.Register(S::Stick, *c.joystick->GetComponent<RectTransform>());
        const std::pair<S, TouchButton*> buttons[] = {
            {S::Fire, c.fire}, {S::Aim, c.aim}, {S::Jump, c.jump}, {S::Crouch, c.crouch}, {S::GunChange, c.gunChange}};
        for (const auto& [slot, b] : buttons) layout.Register(slot, *b->GetComponent<RectTransform>());
    }

    player.joystick = c.joystick;
    player.joystickObject = &c.joystick->gameObject();
    if (movement) {
        movement->touchController = c.lookPad;
        movement->joystick = c.joystick;
        movement->rotationSpeed = kTouchRotationSpeed;
    }

    // Made outside the control root, so that hiding the root in desktop play leaves the manager
    // running.
    c.controls = &scene.CreateGameObject("ControlsManager").AddComponent<ControlsManager>();
    c.controls->pc_mode = !touchPlay;
    c.controls->inputHandler = player.playerInputHandler;
    c.controls->autoShoot = player.autoShoot;
    c.controls->controller = movement;
    c.controls->weaponManager = weapons;
    c.root->SetActive(touchPlay);
    return c;
}

}  // namespace hf
