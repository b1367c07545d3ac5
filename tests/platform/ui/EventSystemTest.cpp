/*
 * Feeds scripted mouse and touch input to the UI and compares the events that objects receive, and
 * their order, with an expected journal. Load builds a scene of boxes whose recorder components
 * write to the fixture's shared journal; input set through ScriptedInput is then handled by the
 * next Step. Tests clear the journal between phases to check just the latest frames. Some cases
 * skip the journal and ask UiTree directly what lies under a point, and the last one runs an
 * EventSystem by hand on an engine of its own.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace hf::testing {
namespace {

class EventSystemTest : public UiFixture {
protected:
    // With `withPointer` the journal entries end in the pointer's id, as in "Pad down 0", which
    // tells fingers apart. The returned recorder lets a test look at the event data it kept.
    PointerRecorder& Recorded(Component& parent, const std::string& name, const Vector2& centre, const Vector2& size,
                              bool withPointer = false) {
        return Box(parent, name, centre, size).gameObject().AddComponent<PointerRecorder>(journal, withPointer);
    }
    void Mouse(const Vector2& at) {
        ScriptedInput::SetMousePosition(at);
        Step();
    }
    // Press and release get a frame each, so that the down is handled before the up arrives.
    void Click() {
        ScriptedInput::PressMouse(0);
        Step();
        ScriptedInput::ReleaseMouse(0);
        Step();
    }
};

TEST_F(EventSystemTest, MouseHoversPressesClicksAndLeavesAButton) {
    Load([&](Scene& s) { Recorded(PixelCanvas(s), "A", {340, 360}, {200, 100}); });
    Mouse({340, 360});
    Click();
    // The box spans x 240 to 440 and y 310 to 410, so this point is off it and brings the exit.
    Mouse({1000, 100});
    EXPECT_EQ(journal, (Journal{"A enter", "A down", "A up", "A click", "A exit"}));
}

TEST_F(EventSystemTest, ThePressedObjectKeepsThePointerWhenItIsDraggedOntoAnother) {
    Load([&](Scene& s) {
        Canvas& c = PixelCanvas(s);
        Recorded(c, "A", {340, 360}, {200, 100});
        Recorded(c, "B", {940, 360}, {200, 100});
    });
    Mouse({340, 360});
    ScriptedInput::PressMouse(0);
    Step();
    journal.clear();
    Mouse({346, 360});  // within the drag threshold
    EXPECT_TRUE(journal.empty());
    Mouse({940, 360});
    // Hover follows the pointer to B before the drag starts, but the drag events go to A, where
    // the press began.
    EXPECT_EQ(journal, (Journal{"A exit", "B enter", "A begin drag", "A drag"}));
    journal.clear();
    ScriptedInput::ReleaseMouse(0);
    Step();
    // The release splits: up and end drag go to the pressed object, drop to the one under the
    // pointer.
    EXPECT_EQ(journal, (Journal{"A up", "B drop", "A end drag"})) << "no click: released over another object";
}

TEST_F(EventSystemTest, TwoFingersAreRoutedIndependently) {
    PointerRecorder* pad = nullptr;
    Load([&](Scene& s) {
        Canvas& c = PixelCanvas(s);
        // Pad fills the left half of the 1280 x 720 screen and Fire spans x 1000 to 1200, so the
        // two fingers land on separate objects.
        pad = &Recorded(c, "Pad", {320, 360}, {640, 720}, true);
        Recorded(c, "Fire", {1100, 200}, {200, 200}, true);
    });
    Input::state().SetTouchSupported(true);
    ScriptedInput::TouchDown(0, {300, 300});
    ScriptedInput::TouchDown(1, {1100, 200});
    Step();
    EXPECT_EQ(journal, (Journal{"Pad enter 0", "Pad down 0", "Fire enter 1", "Fire down 1"}));
    journal.clear();

    // Finger 0 moves by (60, 20), far past the threshold; finger 1 moves by (4, 3), just 5 pixels,
    // and leaves no entry.
    ScriptedInput::TouchMove(0, {360, 320});
    ScriptedInput::TouchMove(1, {1104, 203});  // a still thumb: below the drag threshold
    ScriptedInput::SetMousePosition({1100, 200});
    ScriptedInput::PressMouse(0);  // the mouse is ignored while fingers are down
    Step();
    EXPECT_EQ(journal, (Journal{"Pad begin drag 0", "Pad drag 0"}));
    ASSERT_TRUE(pad->lastDown);
    // The recorder still holds the data object of the down event, and its position is the new one:
    // the object is updated in place for as long as the finger is tracked.
    EXPECT_EQ(pad->lastDown->position, Vector2(360, 320)) << "kept pointer data follows the finger";
    journal.clear();

    ScriptedInput::TouchUp(1, {1104, 203});
    ScriptedInput::TouchMove(0, {400, 330});
    Step();
    // Finger 0 comes first although finger 1's lift was scripted before its move, so the journal
    // follows the fingers and not the order of the calls. A lifted finger also exits what it was
    // over, unlike a mouse, which stays there after its release.
    EXPECT_EQ(journal, (Journal{"Pad drag 0", "Fire up 1", "Fire click 1", "Fire exit 1"}));
    journal.clear();

    ScriptedInput::TouchUp(0, {400, 330});
    Step();
    // Dragged but released on itself: it still counts as a click on the pad.
    EXPECT_EQ(journal, (Journal{"Pad up 0", "Pad click 0", "Pad drop 0", "Pad end drag 0", "Pad exit 0"}));
    // The lift leaves the kept data readable, with the last position in it.
    EXPECT_EQ(pad->lastDown->position, Vector2(400, 330));
}

TEST_F(EventSystemTest, AFingerSlidingOverObjectsEntersAndExitsThemButItsUpGoesToThePressedOne) {
    Load([&](Scene& s) {
        Canvas& c = PixelCanvas(s);
        Recorded(c, "Fire", {200, 200}, {200, 200});
        Recorded(c, "Aim", {600, 200}, {200, 200});
    });
    Input::state().SetTouchSupported(true);
    // An id other than 0 shows that a finger need not be the first one to be tracked.
    ScriptedInput::TouchDown(3, {200, 200});
    Step();
    ScriptedInput::TouchMove(3, {600, 200});
    Step();
    ScriptedInput::TouchUp(3, {600, 200});
    Step();
    // The slide gives Fire exit, Aim enter and then Fire's drag; the lift gives up and end drag to
    // Fire, drop and the last exit to Aim. There is no click, since press and release were on
    // different objects.
    EXPECT_EQ(journal, (Journal{"Fire enter", "Fire down", "Fire exit", "Aim enter", "Fire begin drag", "Fire drag",
                                "Fire up", "Aim drop", "Fire end drag", "Aim exit"}));
}

TEST_F(EventSystemTest, AFingerThatVanishesIsReleasedWithoutAClick) {
    Load([&](Scene& s) { Recorded(PixelCanvas(s), "Fire", {200, 200}, {200, 200}); });
    Input::state().SetTouchSupported(true);
    ScriptedInput::TouchDown(0, {200, 200});
    Step();
    journal.clear();
    // Compare with a real lift on the same object, which adds a click: here the pressed object
    // just gets its up and its exit, so it is not left pressed.
    ScriptedInput::Reset();  // the touch is gone without an up (focus lost, device reset)
    Step();
    EXPECT_EQ(journal, (Journal{"Fire up", "Fire exit"}));
}

TEST_F(EventSystemTest, ADragThatStartsOnTheParentCancelsThePressedChildsClick) {
    Load([&](Scene& s) {
        Canvas& c = PixelCanvas(s);
        // Child positions count from the parent's lower left corner. List starts at (340, 60), so
        // Item's (300, 300) puts its centre at (640, 360), right under the press.
        Image& list = Box(c, "List", {640, 360}, {600, 600});
        list.gameObject().AddComponent<DragRecorder>(journal);
        Box(list, "Item", {300, 300}, {200, 80}).gameObject().AddComponent<ClickRecorder>(journal);
    });
    Mouse({640, 360});
    ScriptedInput::PressMouse(0);
    Step();
    Mouse({640, 400});
    ScriptedInput::ReleaseMouse(0);
    Step();
    // Item takes the press but has no drag handler, so the drag goes to its parent. Beginning it
    // ends Item's press at once: "Item up" stands before the first "List drag", and the release
    // then brings no click.
    EXPECT_EQ(journal, (Journal{"Item down", "List begin drag", "Item up", "List drag", "List end drag"}));
}

// One setting of a CanvasGroup; `overlayReceives` is the expected outcome, true when the group's
// objects get the events and false when they fall through to the button below.
struct GroupCase {
    const char* name;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool overlayReceives;
};

// googletest finds this by name lookup and prints the case's name in place of its raw bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class CanvasGroupRouting : public EventSystemTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupRouting, AGroupThatIsNotInteractableNeitherBlocksNorReceives) {
    const GroupCase& c = GetParam();
    Load([&](Scene& s) {
        Canvas& canvas = PixelCanvas(s);
        Recorded(canvas, "Button", {640, 360}, {200, 100});
        Image& overlay = Box(canvas, "Overlay", {640, 360}, {1280, 720});  // a later sibling: on top
        overlay.gameObject().AddComponent<PointerRecorder>(journal);
        CanvasGroup& g = overlay.gameObject().AddComponent<CanvasGroup>();
        g.alpha = c.alpha;
        g.interactable = c.interactable;
        g.blocksRaycasts = c.blocksRaycasts;
        // Inner has no group of its own, so the case also shows that the parent's group governs
        // its children.
        Recorded(overlay, "Inner", {640, 360}, {100, 50});
    });
    ScriptedInput::SetMousePosition({640, 360});
    ScriptedInput::PressMouse(0);
    Step();
    ScriptedInput::ReleaseMouse(0);
    Step();
    // Enter reaches Inner and its parent Overlay, while down, up and click stop at Inner, the
    // first object that handles them. No exit follows because the mouse stays in place.
    const Journal viaOverlay{"Inner enter", "Overlay enter", "Inner down", "Inner up", "Inner click"};
    const Journal viaButton{"Button enter", "Button down", "Button up", "Button click"};
    EXPECT_EQ(journal, c.overlayReceives ? viaOverlay : viaButton);
}

// Alpha 0 changes nothing about routing, so an invisible group still receives. Turning off either
// of the two flags is enough to let the pointer through, even with the other one on.
INSTANTIATE_TEST_SUITE_P(Groups, CanvasGroupRouting,
                         ::testing::Values(GroupCase{"Open", 1.0f, true, true, true},
                                           GroupCase{"Invisible", 0.0f, true, true, true},
                                           GroupCase{"NotInteractable", 1.0f, false, true, false},
                                           GroupCase{"NotBlocking", 1.0f, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, AHigherSortingOrderIsHitFirstThenLaterSiblings) {
    Load([&](Scene& s) {
        // Built first but with sorting order 5, so it shows that the order of the canvases
        // outranks the order of creation.
        Recorded(PixelCanvas(s, "Front", 5), "Front", {640, 360}, {200, 200});
        Canvas& back = PixelCanvas(s, "Back", 0);
        Recorded(back, "Under", {640, 360}, {200, 200});
        Recorded(back, "Over", {640, 360}, {200, 200});
    });
    Scene& s = scene();
    const auto nodes = UiTree::Collect(s, {1280, 720});
    EXPECT_EQ(UiTree::Raycast(nodes, {640, 360}).object->name(), "Front");
    s.Find("Front")->SetActive(false);
    // The nodes are collected again because the earlier list was taken while Front was active.
    // With Front gone, Over wins as the later of two siblings on one canvas.
    EXPECT_EQ(UiTree::Raycast(UiTree::Collect(s, {1280, 720}), {640, 360}).object->name(), "Over");
    EXPECT_FALSE(UiTree::Raycast(UiTree::Collect(s, {1280, 720}), {100, 100}));
}

TEST_F(EventSystemTest, ComponentsAddedOrRemovedLaterAreSeenByTheNextHitTest) {
    RectTransform* slot = nullptr;
    Load([&](Scene& s) {
        // A bare rectangle without an Image is not a target, which the first hit test confirms.
        slot = &UiBuilder::CreateRect(PixelCanvas(s), "Slot", {200, 200});
    });
    const auto hit = [&] { return static_cast<bool>(UiTree::Raycast(UiTree::Collect(scene(), {1280, 720}), {640, 360})); };
    EXPECT_FALSE(hit());
    Image& img = slot->gameObject().AddComponent<Image>();
    EXPECT_TRUE(hit());
    CanvasGroup& group = slot->gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_FALSE(hit());
    // A frame runs after each Destroy before the hit is tested again, while the added components
    // above are tested with no frame in between.
    scene().Destroy(group);
    Step();
    EXPECT_TRUE(hit());
    scene().Destroy(img);
    Step();
    EXPECT_FALSE(hit());
}

TEST_F(EventSystemTest, ASceneSwitchForgetsPressesSoTheNextSceneGetsNoStrayClick) {
    Load([&](Scene& s) { Recorded(PixelCanvas(s), "Menu", {640, 360}, {200, 100}); }, "menu");
    Mouse({640, 360});
    ScriptedInput::PressMouse(0);
    Step();
    journal.clear();
    // Lobby sits exactly where Menu was and the mouse button is still down, so a press carried
    // over from the old scene would turn the release into an up or a click here.
    Load([&](Scene& s) { Recorded(PixelCanvas(s), "Lobby", {640, 360}, {200, 100}); }, "lobby");
    ScriptedInput::ReleaseMouse(0);
    Step();
    EXPECT_EQ(journal, (Journal{"Lobby enter"}));
}

TEST_F(EventSystemTest, ATestCanRouteWithoutTheService) {
    // The fixture's engine goes first, so `bare` is the only engine when the scene is built. It
    // has the input service but no service that routes pointer events.
    engine_.reset();
    Engine bare;
    bare.AddService<InputService>();
    bare.scenes().Register("ui", [&](Scene& s) { Recorded(PixelCanvas(s), "A", {340, 360}, {200, 100}); });
    bare.scenes().LoadNow("ui");
    EventSystem events;
    ScriptedInput::SetMousePosition({340, 360});
    ScriptedInput::PressMouse(0);
    bare.Step(kFrame);
    // Called after the step, so that it works on the input of that frame. Enter and down come from
    // this one pass.
    events.Process(*bare.activeScene());
    EXPECT_EQ(journal, (Journal{"A enter", "A down"}));
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::current(), &events);
}

}  // namespace
}  // namespace hf::testing
