/*
 * Drives UI widgets through scripted mouse and keyboard input, one engine step at a time, and
 * checks what the player would see and what the bound listeners receive. A typical test builds its
 * canvas and widgets inside Load, finds screen positions by object path, then moves, presses and
 * releases with a step between, since input set from the test is acted on when the engine steps.
 * Results come back through a stub component or through lambdas that append to vectors, so both
 * the values and their order are compared. The sound tests add a global hook on top of the same
 * fixture. The last test needs no engine and exercises the event class alone.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/UiSound.h"

namespace hf::testing {
namespace {

// A game component whose public operations the widgets are bound to.
class MenuStub : public Component {
public:
    void Play() { ++plays; }
    void SetVolume(float v) { volumes.push_back(v); }
    void SetQuality(int q) { qualities.push_back(q); }
    void SaveName(const std::string& n) { names.push_back(n); }
    int plays = 0;
    std::vector<float> volumes;
    std::vector<int> qualities;
    std::vector<std::string> names;
};

class WidgetTest : public UiFixture {
protected:
    // The step lets the widgets see the new position, so hover is settled before a test presses or
    // reads a tint.
    void At(const Vector2& p) {
        ScriptedInput::SetMousePosition(p);
        Step();
    }
    // Move, press and release get a frame each, so the press meets a target already under the
    // pointer and the release arrives as a separate change.
    void ClickAt(const Vector2& p) {
        At(p);
        ScriptedInput::PressMouse(0);
        Step();
        ScriptedInput::ReleaseMouse(0);
        Step();
    }
    // Screen centre of a named object.
    Vector2 CentreOf(const std::string& path) {
        // The path must name an object that exists right now, as Find gives null for a missing
        // one. Dropdown items can therefore be looked up only while the list is open.
        return scene().Find(path)->GetComponent<RectTransform>()->GetScreenRect().center();
    }
    // Set inside Load by the tests that bind to it and null in the rest. The scene owns the
    // component, so the pointer is dead once its object is destroyed.
    MenuStub* menu = nullptr;
};

TEST_F(WidgetTest, AButtonRunsTheBoundOperationOnlyWhileInteractable) {
    Button* play = nullptr;
    CanvasGroup* group = nullptr;
    Load([&](Scene& s) {
        menu = &s.CreateGameObject("Menu").AddComponent<MenuStub>();
        Canvas& c = PixelCanvas(s);
        group = &c.gameObject().AddComponent<CanvasGroup>();
        play = &UiBuilder::CreateButton(c, "Play", "PLAY");
        play->onClick.AddListener(*menu, &MenuStub::Play);
    });
    const Vector2 centre = CentreOf("Canvas/Play");
    // The first click proves the binding works, so the later unchanged count can be put down to
    // the disabling.
    ClickAt(centre);
    EXPECT_EQ(menu->plays, 1);
    play->interactable = false;
    ClickAt(centre);
    play->interactable = true;
    // The button's own flag is back on here, which leaves the group on the parent canvas as the
    // sole reason for the refused click.
    group->interactable = false;
    ClickAt(centre);
    EXPECT_EQ(menu->plays, 1);
    EXPECT_EQ(play->currentState(), Selectable::State::Disabled) << "a group that is not interactable disables it";
    group->interactable = true;
    // The step lets the destruction take effect before the next click. After this point the test
    // must not read menu.
    scene().Destroy(menu->gameObject());
    Step();
    ClickAt(centre);  // the bound component is gone: nothing runs, nothing breaks
    // The dead binding still counts as a listener: the event skips it when it runs and does not
    // remove it.
    EXPECT_EQ(play->onClick.listenerCount(), 1);
}

TEST_F(WidgetTest, AButtonTintsItsGraphicByState) {
    Button* b = nullptr;
    Load([&](Scene& s) { b = &UiBuilder::CreateButton(PixelCanvas(s), "Shop", "SHOP"); });
    Graphic& g = *b->targetGraphic.Get();
    // This point lies off the button, which gives the untouched tint to compare with.
    At({10, 10});
    EXPECT_EQ(g.tint(), b->colors.normalColor);
    At(CentreOf("Canvas/Shop"));
    EXPECT_EQ(g.tint(), b->colors.highlightedColor);
    ScriptedInput::PressMouse(0);
    Step();
    EXPECT_EQ(g.tint(), b->colors.pressedColor);
    // Released and disabled in the same frame with the pointer still over the button, so the
    // disabled colour must win over the highlighted one.
    ScriptedInput::ReleaseMouse(0);
    b->interactable = false;
    Step();
    EXPECT_EQ(g.tint(), b->colors.disabledColor);
    // The state colour multiplies the graphic's own colour when drawn and leaves that colour
    // itself unchanged.
    EXPECT_EQ(g.drawColor(), g.color * b->colors.disabledColor);
}

TEST_F(WidgetTest, ASliderFollowsThePointerInWholeNumbersAndReportsEachChange) {
    Slider* slider = nullptr;
    Load([&](Scene& s) {
        menu = &s.CreateGameObject("Menu").AddComponent<MenuStub>();
        slider = &UiBuilder::CreateSlider(PixelCanvas(s), "Volume", 0, 10, 7, {440, 40});
        slider->SetWholeNumbers(true);
        // Bound after the slider is set up, so the list holds only the changes the pointer makes.
        slider->onValueChanged.AddListener(*menu, &MenuStub::SetVolume);
    });
    // The handle travels over the slide area, inset by the handle radius (20) on both ends.
    const Rect area = scene().Find("Canvas/Volume/Handle Slide Area")->GetComponent<RectTransform>()->GetScreenRect();
    // The 440 wide slider less 20 at each end leaves 400, so one whole number is 40 pixels of
    // travel.
    EXPECT_FLOAT_EQ(area.width, 400.0f);
    // 0.32 of the travel is 128 pixels, or 3.2 on the 0 to 10 range, which rounds to 3.
    At({area.x + 0.32f * area.width, area.center().y});
    ScriptedInput::PressMouse(0);
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 3.0f) << "pressing jumps to the pointer, rounded";
    // 0.58 of the travel is 5.8, which rounds up to 6.
    ScriptedInput::SetMousePosition({area.x + 0.58f * area.width, area.center().y});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 6.0f) << "drags at once, without a threshold";
    // The pointer is now 300 pixels past the right end and 200 above the slider, yet the drag goes
    // on because the press began on it.
    ScriptedInput::SetMousePosition({area.xMax() + 300, area.center().y + 200});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "clamped, and it keeps the pointer off the slider";
    ScriptedInput::ReleaseMouse(0);
    Step();
    // Three entries for three moves: the release reports nothing, as the value stays at 10.
    EXPECT_EQ(menu->volumes, (std::vector<float>{3, 6, 10}));

    UiTree::Collect(scene(), {1280, 720});
    // At 10 of 10 the normalized value is 1, so the fill reaches the right end of its parent and
    // the handle is anchored there.
    EXPECT_FLOAT_EQ(slider->fillRect.Get()->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(slider->handleRect.Get()->anchorMin.x, 1.0f);
}

TEST_F(WidgetTest, SliderValuesAreClampedToTheRangeAndChangesNotify) {
    Slider* slider = nullptr;
    std::vector<float> seen;
    Load([&](Scene& s) {
        slider = &UiBuilder::CreateSlider(PixelCanvas(s), "Sensitivity", 1, 10, 5);
        slider->SetWholeNumbers(true);
        slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    });
    slider->SetValue(15);  // a stored value outside the range shows clamped, and the event stores it
    slider->SetValue(10);  // no change, no event
    // The silent setter skips the event but still rounds to whole numbers, so 2.4 becomes 2 and is
    // missing from the list.
    slider->SetValueWithoutNotify(2.4f);
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    // The value 2 is below the new minimum, so it is raised to 4 and reported, which makes the
    // second entry.
    slider->SetMinValue(4);  // the range moves past the value
    EXPECT_EQ(seen, (std::vector<float>{10, 4}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
    // Half of the new range 4 to 10 is 4 + 0.5 * 6 = 7.
    slider->SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
}

TEST_F(WidgetTest, AToggleFlipsOnClickAndShowsItsCheckmarkWhileOn) {
    Toggle* toggle = nullptr;
    std::vector<bool> seen;
    Load([&](Scene& s) {
        toggle = &UiBuilder::CreateToggle(PixelCanvas(s), "Blood", "Blood");
        toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    });
    Graphic& check = *toggle->graphic.Get();
    // The builder creates the toggle switched on, so the first click turns it off and reports
    // false.
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check.enabled());
    ClickAt(CentreOf("Canvas/Blood"));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check.enabled());
    // A change through SetIsOn notifies as a click does, while the silent setter does not. The
    // list therefore ends in true although the toggle is now off.
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// Records the interface sounds the widgets raise, and removes the hook afterwards.
class InterfaceSoundTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        UiSound::SetHook([this](UiSoundKind k) { heard.push_back(k); });
    }
    void TearDown() override {
        // The hook is global and its lambda captures this fixture, so it must go before the
        // fixture does, or a widget in a later test would call into a dead object.
        UiSound::SetHook({});
        WidgetTest::TearDown();
    }
    // Moves a widget from its default place so that several on one canvas do not overlap and a
    // click reaches just the one meant.
    static void Place(Component& widget, Vector2 at) { widget.GetComponent<RectTransform>()->anchoredPosition = at; }
    std::vector<UiSoundKind> heard;
};

TEST_F(InterfaceSoundTest, EveryKindOfWidgetSoundsWhenThePlayerWorksItAndOnlyThen) {
    Button* play = nullptr;
    Toggle* toggle = nullptr;
    Dropdown* drop = nullptr;
    Load([&](Scene& s) {
        Canvas& c = PixelCanvas(s);
        play = &UiBuilder::CreateButton(c, "Play", "PLAY");
        Place(*play, {0, 0});
        toggle = &UiBuilder::CreateToggle(c, "Blood", "Blood");
        Place(*toggle, {0, 120});
        drop = &UiBuilder::CreateDropdown(c, "Quality", {"Low", "High"});
        Place(*drop, {0, 240});
    });
    play->interactable = false;
    ClickAt(CentreOf("Canvas/Play"));
    EXPECT_TRUE(heard.empty()) << "a button that cannot be pressed does not sound";
    play->interactable = true;
    ClickAt(CentreOf("Canvas/Play"));
    ClickAt(CentreOf("Canvas/Blood"));
    ClickAt(CentreOf("Canvas/Quality"));
    // The open list: picking an item is a click too.
    ClickAt(CentreOf("Canvas/Dropdown List/List/Viewport/Content/Item 1"));
    // In order: the button, the toggle, the click that opens the dropdown, and the click on its
    // item.
    EXPECT_EQ(heard, (std::vector<UiSoundKind>{UiSoundKind::Click, UiSoundKind::Toggle, UiSoundKind::Click,
                                               UiSoundKind::Click}));
    // Items are numbered from 0, so Item 1 is "High".
    EXPECT_EQ(drop->value(), 1);
    heard.clear();
    // Changes made by the game itself are silent: a screen showing its stored values makes no noise.
    play->Press();
    // Both this and the next call make a real change (the dropdown goes from 1 to 0), so the
    // silence is not due to an unchanged value.
    toggle->SetIsOn(!toggle->isOn());
    drop->SetValue(0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(InterfaceSoundTest, ASliderTicksOnPressAndOncePerTenthOfItsTravel) {
    Slider* slider = nullptr;
    Load([&](Scene& s) { slider = &UiBuilder::CreateSlider(PixelCanvas(s), "Volume", 0, 10, 0, {440, 40}); });
    const Rect area = scene().Find("Canvas/Volume/Handle Slide Area")->GetComponent<RectTransform>()->GetScreenRect();
    // The value starts at 0 and the press lands on the 0 end, so the first sound comes from the
    // press itself and not from a change of value.
    At({area.x, area.center().y});
    ScriptedInput::PressMouse(0);
    Step();
    ASSERT_EQ(heard.size(), 1u) << "pressing sounds at once";
    // Forty small moves over the whole length: ten ticks, not forty.
    for (int i = 1; i <= 40; ++i) {
        // Each move is 1/40 of the travel, so four moves make a tenth, and forty moves cross ten
        // tenths.
        ScriptedInput::SetMousePosition({area.x + area.width * static_cast<float>(i) / 40.0f, area.center().y});
        Step();
    }
    ScriptedInput::ReleaseMouse(0);
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // One sound from the press plus ten ticks. All of them, the press included, are of the Slide
    // kind.
    EXPECT_EQ(heard.size(), 11u);
    for (UiSoundKind k : heard) EXPECT_EQ(k, UiSoundKind::Slide);
    slider->SetValue(3.0f);
    EXPECT_EQ(heard.size(), 11u) << "set from code: silent";
}

TEST_F(WidgetTest, ADropdownOpensItsListAndAPickedOptionBecomesTheValue) {
    Dropdown* quality = nullptr;
    Load([&](Scene& s) {
        menu = &s.CreateGameObject("Menu").AddComponent<MenuStub>();
        quality = &UiBuilder::CreateDropdown(PixelCanvas(s), "Quality", {"Low", "Medium", "High"});
        quality->onValueChanged.AddListener(*menu, &MenuStub::SetQuality);
    });
    Step();
    EXPECT_EQ(quality->captionText.Get()->text, "Low");
    ClickAt(CentreOf("Canvas/Quality"));
    ASSERT_TRUE(quality->IsExpanded());
    // The list appears under the canvas and not under the dropdown. Item 2 is the third option,
    // "High".
    const std::string item = "Canvas/Dropdown List/List/Viewport/Content/Item 2";
    ASSERT_NE(scene().Find(item), nullptr);
    // Screen y grows upwards, so a smaller y is lower on the screen.
    EXPECT_LT(CentreOf(item).y, CentreOf("Canvas/Quality").y) << "opens below";
    ClickAt(CentreOf(item));
    EXPECT_FALSE(quality->IsExpanded());
    EXPECT_EQ(quality->value(), 2);
    EXPECT_EQ(quality->captionText.Get()->text, "High");
    EXPECT_EQ(menu->qualities, (std::vector<int>{2}));

    ClickAt(CentreOf("Canvas/Quality"));
    ASSERT_TRUE(quality->IsExpanded());
    ClickAt({20, 700});  // outside the list: closes, nothing chosen
    EXPECT_FALSE(quality->IsExpanded());
    EXPECT_EQ(menu->qualities, (std::vector<int>{2}));
    // IsExpanded is already false, but the objects are only required to be gone one step later.
    Step();
    EXPECT_EQ(scene().Find("Canvas/Dropdown List"), nullptr) << "the list objects are freed";

    // 9 is clamped to the last index, 2, which is the current value, so no event follows. The -3
    // below is clamped to 0, a real change that adds the final 0.
    quality->SetValue(9);
    EXPECT_EQ(quality->value(), 2) << "already the last option";
    quality->SetValue(-3);
    EXPECT_EQ(quality->value(), 0);
    quality->ClearOptions();
    quality->SetValue(1);
    EXPECT_EQ(quality->value(), 0) << "no options: ignored";
    EXPECT_EQ(menu->qualities, (std::vector<int>{2, 0}));
}

TEST_F(WidgetTest, ALongDropdownListScrollsInsideItsMaximumHeight) {
    Dropdown* res = nullptr;
    Load([&](Scene& s) {
        std::vector<std::string> modes;
        // Twenty distinct labels, from 640x480 to 1856x480, whose rows together are taller than
        // the 300 allowed below.
        for (int i = 0; i < 20; ++i) modes.push_back(std::to_string(640 + 64 * i) + "x480");
        res = &UiBuilder::CreateDropdown(PixelCanvas(s), "Resolution", modes);
        res->rectTransform()->anchoredPosition = {0, 250};
        res->maxListHeight = 300;
    });
    ClickAt(CentreOf("Canvas/Resolution"));
    ASSERT_TRUE(res->IsExpanded());
    EXPECT_FLOAT_EQ(scene().Find("Canvas/Dropdown List/List")->GetComponent<RectTransform>()->GetScreenRect().height, 300.0f);
    const auto nodes = UiTree::Collect(scene(), {1280, 720});
    // The item keeps its full layout position outside the viewport, so its x can be used to probe
    // where unclipped rows would lie.
    const Vector2 hidden = CentreOf("Canvas/Dropdown List/List/Viewport/Content/Item 15");
    EXPECT_LT(hidden.y, 0.0f) << "below the list";
    // The prefix matches Item 1 and Items 10 to 19. Something must still be hit at this point,
    // since the object's name is read.
    EXPECT_FALSE(UiTree::Raycast(nodes, {hidden.x, 100}).object->name().starts_with("Item 1"))
        << "items outside the viewport are clipped from hit tests";
}

TEST_F(WidgetTest, AnInputFieldTakesTypedTextUntilReturn) {
    InputField* field = nullptr;
    Load([&](Scene& s) {
        menu = &s.CreateGameObject("Menu").AddComponent<MenuStub>();
        field = &UiBuilder::CreateInputField(PixelCanvas(s), "Name", "Your name");
        field->characterLimit = 8;
        field->onEndEdit.AddListener(*menu, &MenuStub::SaveName);
    });
    Step();
    Graphic& placeholder = *field->placeholder.Get();
    EXPECT_TRUE(placeholder.enabled());
    // Text typed without focus is lost and not queued: none of it turns up after the click below.
    ScriptedInput::Type("ignored");
    Step();
    EXPECT_EQ(field->text(), "") << "not focused yet";
    ClickAt(CentreOf("Canvas/Name"));
    ASSERT_TRUE(field->isFocused());
    ScriptedInput::Type("Zoë\tthe");
    Step();
    EXPECT_EQ(field->text(), "Zoëthe") << "control characters are dropped";
    EXPECT_EQ(field->textComponent.Get()->text, "Zoëthe");
    EXPECT_FALSE(placeholder.enabled());
    // Six characters are already in, so only the first two of these five fit. The resulting 8
    // characters take 9 bytes in UTF-8, so the limit cannot be a byte count.
    ScriptedInput::Type("Great");
    Step();
    EXPECT_EQ(field->text(), "ZoëtheGr") << "8 characters, ë counts as one";
    ScriptedInput::Press(KeyCode::Backspace);
    Step();
    // The key goes up for a frame so that the second Backspace is a new press and removes one more
    // character.
    ScriptedInput::Release(KeyCode::Backspace);
    Step();
    EXPECT_EQ(field->text(), "ZoëtheG");
    ScriptedInput::Press(KeyCode::Backspace);
    Step();
    EXPECT_EQ(field->text(), "Zoëthe");
    // Return closes the edit and fires onEndEdit with the finished text, once. Typing afterwards
    // has no effect.
    ScriptedInput::Press(KeyCode::Return);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(menu->names, (std::vector<std::string>{"Zoëthe"}));
    ScriptedInput::Type("x");
    Step();
    EXPECT_EQ(field->text(), "Zoëthe");
}

TEST_F(WidgetTest, AnInputFieldEndsItsEditOnAClickElsewhereAndEscapeRestoresTheText) {
    InputField* field = nullptr;
    std::vector<std::string> ends;
    Load([&](Scene& s) {
        field = &UiBuilder::CreateInputField(PixelCanvas(s), "Name", "Your name");
        field->SetTextWithoutNotify("Guest");
        field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    });
    ClickAt(CentreOf("Canvas/Name"));
    ScriptedInput::Type("!");
    Step();
    // Losing focus to a click elsewhere commits the edit, which gives the first "Guest!".
    ClickAt({10, 10});
    EXPECT_FALSE(field->isFocused());
    ClickAt(CentreOf("Canvas/Name"));
    ScriptedInput::Type("??");
    Step();
    // Escape goes back to the text held when this edit began, "Guest!", not to the initial
    // "Guest". It also fires onEndEdit, so the same text is reported twice.
    ScriptedInput::Press(KeyCode::Escape);
    Step();
    EXPECT_EQ(ends, (std::vector<std::string>{"Guest!", "Guest!"}));
    EXPECT_EQ(field->text(), "Guest!");
}

TEST_F(WidgetTest, AScrollViewDragsItsContentWithinItsEnds) {
    ScrollRect* scroll = nullptr;
    Button* first = nullptr;
    int clicks = 0;
    Load([&](Scene& s) {
        scroll = &UiBuilder::CreateScrollView(PixelCanvas(s), "Quests", {400, 316});  // viewport 300 high
        scroll->horizontal = false;
        // Without inertia the content stays where the drag leaves it, so exact positions can be
        // compared after the release.
        scroll->inertia = false;
        RectTransform& content = *scroll->content.Get();
        GridLayoutGroup& grid = content.gameObject().AddComponent<GridLayoutGroup>();
        // Only one 380 wide cell fits across, so ten buttons stack to 1000. Less the 300 high
        // viewport, that leaves 700 to scroll.
        grid.cellSize = {380, 100};
        grid.fitContentSize = true;
        for (int i = 0; i < 10; ++i) {
            Button& b = UiBuilder::CreateButton(content, "Quest " + std::to_string(i), "Quest");
            if (i == 0) first = &b;
        }
        first->onClick.AddListener([&] { ++clicks; });
    });
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "starts at the top";
    const Vector2 centre = CentreOf("Canvas/Quests");
    At(centre);
    ScriptedInput::PressMouse(0);
    Step();
    ScriptedInput::SetMousePosition(centre + Vector2(0, 250));
    Step();
    ScriptedInput::ReleaseMouse(0);
    Step();
    // The content follows the pointer by the full 250 pixels, with nothing lost to a drag
    // threshold. A larger y means further down the list.
    EXPECT_FLOAT_EQ(scroll->content.Get()->anchoredPosition.y, 250.0f);
    EXPECT_EQ(clicks, 0) << "the drag took the press";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 250.0f / 700.0f, 1e-4f);

    At(centre);
    ScriptedInput::PressMouse(0);
    Step();
    // Starting from 250, this would carry the content far past its end at 700.
    ScriptedInput::SetMousePosition(centre + Vector2(0, 5000));
    Step();
    ScriptedInput::ReleaseMouse(0);
    Step();
    EXPECT_FLOAT_EQ(scroll->content.Get()->anchoredPosition.y, 700.0f) << "clamped at the bottom end";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);

    At(centre);
    // A positive wheel step moves back towards the top, so it subtracts from the 700.
    ScriptedInput::Scroll(3);
    Step();
    EXPECT_FLOAT_EQ(scroll->content.Get()->anchoredPosition.y, 700.0f - 3 * scroll->scrollSensitivity);
    // Quest 0 must be back inside the viewport before it can be clicked.
    scroll->SetVerticalNormalizedPosition(1.0f);
    Step();
    ClickAt(CentreOf("Canvas/Quests/Viewport/Content/Quest 0"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, AScrollViewGlidesAfterAFlingAndStopsAtItsEnd) {
    ScrollRect* scroll = nullptr;
    Load([&](Scene& s) {
        scroll = &UiBuilder::CreateScrollView(PixelCanvas(s), "List", {400, 316});
        // With a 300 high viewport this leaves 2700 of travel, the bound checked at the end.
        // Inertia is left at its default here.
        scroll->content.Get()->sizeDelta.y = 3000;
    });
    const Vector2 centre = CentreOf("Canvas/List");
    At(centre);
    ScriptedInput::PressMouse(0);
    Step();
    // Five frames of 40 pixels each build up the speed that the content keeps after the release.
    for (int i = 1; i <= 5; ++i) {
        ScriptedInput::SetMousePosition(centre + Vector2(0, 40.0f * i));
        Step();
    }
    ScriptedInput::ReleaseMouse(0);
    Step();
    const float released = scroll->content.Get()->anchoredPosition.y;
    Step(10);
    const float glided = scroll->content.Get()->anchoredPosition.y;
    EXPECT_GT(glided, released + 50.0f);
    // Enough frames for the glide to die out. It may stop short of the end, so the position is
    // only bounded from above.
    Step(600);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LE(scroll->content.Get()->anchoredPosition.y, 3000.0f - 300.0f);
}

TEST(UiEvent, ListenersChangedDuringInvokeApplyFromTheNextInvoke) {
    UiEvent<int> e;
    std::vector<int> calls;
    int selfId = 0;
    // The id is captured by reference because it is known only once AddListener has returned,
    // which is before the first Invoke.
    selfId = e.AddListener([&](int v) {
        calls.push_back(v);
        // The listener goes on using its captures after removing itself, so the event must keep
        // the running callable alive until it returns.
        e.RemoveListener(selfId);
        e.AddListener([&](int w) { calls.push_back(100 + w); });
    });
    e.Invoke(1);
    e.Invoke(2);
    // The first Invoke records 1 and does not run the listener just added. The second runs only
    // that one and records 100 + 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
    e.RemoveAllListeners();
    e.Invoke(3);
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace hf::testing
