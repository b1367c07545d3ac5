/*
 * Checks an on-screen button that can fire, aim or do neither, and that passes finger movement on
 * to a look pad. Build creates a new scene for the given role and slide options, and Finger then
 * presses or drags finger 0 and runs a frame. The tests watch three results together: the button's
 * own state with its two visuals, the shooter or weapon manager it drives, and the pad's look.
 */
#include "game/player/TouchButton.h"

#include <gtest/gtest.h>

#include "game/player/AutoShoot.h"
#include "game/player/TouchController.h"
#include "game/weapons/PlayerWeaponsManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiTestSupport.h"

namespace hf::testing {
namespace {

// A 200 x 200 button centred at (900, 200) over a look pad on the right half, with its
// pressed and released visuals, an auto-shoot switched off and a weapon manager.
class TouchButtonTest : public UiFixture {
protected:
    void Build(bool shoot, bool aim, bool enterPresses, bool exitReleases) {
        PlayerPrefs::UseMemoryStore();
        Load([&, shoot, aim, enterPresses, exitReleases](Scene& s) {
            Canvas& c = PixelCanvas(s);
            // The pad spans x from 640 to 1280 and the button x from 800 to 1000, so the button
            // lies wholly on the pad and a slide between them stays on the pad's area.
            pad = &Box(c, "LookPad", {960.0f, 360.0f}, {640.0f, 720.0f}).gameObject().AddComponent<TouchController>();
            // Stored settings are skipped and the gain is 1, so look.x equals the finger's
            // movement in pixels.
            pad->loadSettings = false;
            pad->smoothX = 1.0f;
            Image& hit = Box(c, "Button", {900.0f, 200.0f}, {200.0f, 200.0f});
            GameObject& pressed = s.CreateGameObject("Pressed", &hit.transform());
            GameObject& released = s.CreateGameObject("Released", &hit.transform());
            GameObject& gear = s.CreateGameObject("Gear");
            manager = &gear.AddComponent<PlayerWeaponsManager>();
            shooter = &gear.AddComponent<AutoShoot>();
            shooter->demo_mode = true;
            // The auto-shoot component itself is switched off, so changes to its shooting flag
            // come from the button.
            shooter->enabled = false;
            button = &hit.gameObject().AddComponent<TouchButton>();
            button->controller = pad;
            button->manager = manager;
            button->autoShoot = shooter;
            button->shoot = shoot;
            button->aim = aim;
            button->enableEnterEvent = enterPresses;
            button->disableOnExit = exitReleases;
            button->enable = &pressed;
            button->disable = &released;
        });
        Input::state().SetTouchSupported(true);
        Step();
    }
    // With down false the finger is dragged, not lifted; tests lift it themselves with TouchUp.
    void Finger(const Vector2& at, bool down) {
        if (down) {
            ScriptedInput::TouchDown(0, at);
        } else {
            ScriptedInput::TouchMove(0, at);
        }
        Step();
    }
    void ExpectPressed(bool on, const std::string& why) const {
        EXPECT_EQ(button->active, on) << why;
        // The names refer to the button's state: enable is the visual shown while pressed, disable
        // the one shown while released, and exactly one of them is active.
        EXPECT_EQ(button->enable->activeSelf(), on) << why << ": pressed visual";
        EXPECT_EQ(button->disable->activeSelf(), !on) << why << ": released visual";
    }

    TouchController* pad = nullptr;
    TouchButton* button = nullptr;
    PlayerWeaponsManager* manager = nullptr;
    AutoShoot* shooter = nullptr;
};

struct SlideCase {
    const char* name;
    bool enterPresses;
    bool exitReleases;
    bool startOnButton;  // else the finger starts on the look pad and slides onto the button
    bool pressedAfterSlide;
};

TEST_F(TouchButtonTest, SlidingOntoOrOffTheButtonPressesOrReleasesItOnlyWhenAsked) {
    const Vector2 on{900.0f, 200.0f};
    // Outside the button but still over the look pad, so a finger that starts here presses the
    // pad.
    const Vector2 off{1150.0f, 600.0f};
    const SlideCase cases[] = {
        {"slid off, kept", false, false, true, true},
        {"slid off, released", false, true, true, false},
        {"slid on, ignored", false, false, false, false},
        // Its up goes to the look pad that got the down; lifting exits the button, which releases it.
        {"slid on, pressed", true, true, false, true},
    };
    for (const SlideCase& c : cases) {
        // Each case loads its own scene, so no pressed state is carried from one to the next.
        Build(true, false, c.enterPresses, c.exitReleases);
        Finger(c.startOnButton ? on : off, true);
        Finger(c.startOnButton ? off : on, false);
        ExpectPressed(c.pressedAfterSlide, c.name);
        EXPECT_EQ(shooter->shooting, c.pressedAfterSlide) << c.name << ": manual fire follows the button";
        // Lifts the finger where the slide ended. Whatever the options, the button and the fire
        // must both be off afterwards.
        ScriptedInput::TouchUp(0, c.startOnButton ? off : on);
        Step();
        ExpectPressed(false, std::string(c.name) + ", lifted");
        EXPECT_FALSE(shooter->shooting) << c.name;
    }
}

struct RoleCase {
    const char* name;
    bool shoot;
    bool aim;
};

TEST_F(TouchButtonTest, EachRoleDrivesOnlyItsOwnTarget) {
    const RoleCase cases[] = {{"fire", true, false}, {"aim", false, true}, {"plain", false, false}};
    for (const RoleCase& c : cases) {
        Build(c.shoot, c.aim, false, false);
        Finger({900.0f, 200.0f}, true);
        // Checks both targets for each role, so a fire button that also aimed, or a plain one that
        // did either, would fail.
        EXPECT_EQ(shooter->shooting, c.shoot) << c.name;
        EXPECT_EQ(manager->aiming, c.aim) << c.name;
        Finger({904.0f, 200.0f}, false);
        // From 900 to 904 is 4 pixels, and a gain of 1 keeps it at 4. The finger stays on the
        // button during the move.
        EXPECT_FLOAT_EQ(pad->look.x, 4.0f) << c.name << ": every button is a look pad while held";
        ScriptedInput::TouchUp(0, {904.0f, 200.0f});
        Step();
        EXPECT_FALSE(shooter->shooting) << c.name;
        EXPECT_FALSE(manager->aiming) << c.name;
        // Lifting from the button must end the pad's drag too, since the button started it.
        EXPECT_FALSE(pad->moving) << c.name;
    }
}

}  // namespace
}  // namespace hf::testing
