#pragma once
// The first scene of every launch ("intro"). On the very first launch ("launch" reads 0) it
// writes the first-launch defaults and the starting balances and shows the name entry; the
// confirmed name leads to the tutorial ("tutorial1"; the menu, with a log line, in a build
// without it). On every later launch it applies the stored quality, counts the launch and shows
// the warning screen, which leads to the menu after `startDelay` seconds, or `menuDelay`
// seconds after continue. Every launch writes the current screen size.
//
// Shortcut keys (Return, keypad Enter, Space, Escape; counted when released): on a later
// launch they continue. On the first launch they confirm the name once; Space and Escape are
// left to the name field while it is being edited, so a name may hold a space.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "game/progression/Currency.h"
#include "platform/core/GameObject.h"

namespace hf {

class Animator;
class InputField;
class Text;

class Intro : public Component {
public:
    static constexpr const char* kMenuScene = "menu";
    static constexpr const char* kTutorialScene = "tutorial1";
    // Names shorter than this are replaced by kDefaultName.
    static constexpr size_t kShortestName = 2;
    static constexpr size_t kLongestName = 16;
    static constexpr const char* kDefaultName = "PLAYER";

    Ref<Animator> anim;  // bools "name" (show the name entry) and "menu" (leave the intro)
    bool first_enterance = false;
    bool passed = false;
    int32_t launch_number = 0;
    Ref<Text> name_text;  // text of the name entry field
    Ref<InputField> name_field;  // the field itself, to tell whether it is being edited
    Ref<Currency> currency;
    float startDelay = 3.0f;
    float menuDelay = 2.0f;
    float tutorialDelay = 3.0f;

    void Start() override;
    void Update() override;

    void SetDefault();
    void SetSettings();
    void PassWarningButton();
    void SaveName();

    // The typed name as stored: control characters and rich-text brackets dropped, spaces
    // trimmed, at most kLongestName characters; kDefaultName when fewer than kShortestName
    // remain.
    static std::string CleanName(std::string_view typed);

private:
    bool ShortcutReleased() const;
    Routine StartTimer();
    Routine MenuTimer();
    Routine TutorialTimer();

    bool menuStarted_ = false;
    bool nameSaved_ = false;
    bool focusedOnce_ = false;
};

}  // namespace hf
