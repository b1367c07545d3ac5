/*
 * Runs the opening scene by branching on the stored launch count. Start sends a returning player
 * to the menu by timer and gives a new one the defaults and the name entry. Update turns key
 * releases into PassWarningButton or SaveName, and each of these starts a routine that waits and
 * then loads a scene. Private flags keep the timers and the initial focus from being started
 * twice.
 */
#include "game/frontend/Intro.h"

#include "game/progression/FirstLaunch.h"
#include "game/progression/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace hf {

void Intro::Start() {
    Application::SetTargetFrameRate(FirstLaunch::kTargetFrameRate);
    launch_number = PlayerPrefs::GetInt(prefs::launch);
    passed = false;
    if (launch_number != 0) {
        SetSettings();
        first_enterance = false;
        // launch_number keeps the value that was read: with 4 stored it stays 4 while the store
        // receives 5.
        PlayerPrefs::SetInt(prefs::launch, launch_number + 1);
        StartRoutine(StartTimer());
    } else {
        first_enterance = true;
        SetDefault();
        if (anim) anim->SetBool("name", true);
    }
    PlayerPrefs::SetInt(prefs::screen_width, Screen::width());
    PlayerPrefs::SetInt(prefs::screen_height, Screen::height());
    Application::SetTargetFrameRate(FirstLaunch::kTargetFrameRate);
}

void Intro::SetDefault() {
    if (!currency) {
        Log::Error("Intro has no Currency: the first-launch values are not written");
        return;
    }
    FirstLaunch::SetDefault(*currency);
}

void Intro::SetSettings() { QualitySettings::SetQualityLevel(PlayerPrefs::GetInt(prefs::quality)); }

void Intro::PassWarningButton() {
    if (anim) anim->SetBool("menu", true);
    if (menuStarted_) return;  // the menu timer runs once
    menuStarted_ = true;
    // StartTimer keeps running beside this one, so the earlier of the two loads the menu. With the
    // default delays, continuing at 0.5 s leaves at 2.5 s, but continuing at 2 s still leaves at 3
    // s.
    StartRoutine(MenuTimer());
}

void Intro::SaveName() {
    if (nameSaved_) return;  // the tutorial timer runs once
    nameSaved_ = true;
    // Without name_text an empty string is cleaned, which yields kDefaultName.
    PlayerPrefs::SetString(prefs::name, CleanName(name_text ? name_text->text : std::string()));
    // Ends the first-launch state: the next Start reads a nonzero count and takes the returning
    // path.
    PlayerPrefs::SetInt(prefs::launch, 1);
    if (anim) anim->SetBool("menu", true);
    StartRoutine(TutorialTimer());
}

// Return is tested before the focus check, so it confirms the name even while the field is being
// edited.
bool Intro::ShortcutReleased() const {
    // Keypad Enter arrives as Return.
    if (Input::GetKeyUp(KeyCode::Return)) return true;
    const bool fieldTakesKeys = first_enterance && name_field && name_field->isFocused();
    return !fieldTakesKeys && (Input::GetKeyUp(KeyCode::Space) || Input::GetKeyUp(KeyCode::Escape));
}

void Intro::Update() {
    // The name entry takes typing as soon as it shows.
    if (first_enterance && !focusedOnce_ && name_field && name_field->isActiveAndEnabled()) {
        // Focus is requested once, so a player who leaves the field is not pulled back into it on
        // the next frame.
        focusedOnce_ = true;
        name_field->ActivateInputField();
    }
    if (!ShortcutReleased()) return;
    if (!first_enterance) {
        PassWarningButton();
        return;
    }
    // The first launch shows the name entry and nothing else, so the key confirms the name;
    // continuing past the warning first would leave for the menu without it.
    passed = true;
    SaveName();
}

std::string Intro::CleanName(std::string_view typed) {
    std::string kept;
    for (size_t i = 0; i < typed.size();) {
        // n is the byte length of the character at i. Longer characters are copied whole, and only
        // single-byte ones are tested for removal, so no character is split.
        const size_t n = utf8::CharLength(typed, i);
        const auto c = static_cast<unsigned char>(typed[i]);
        const bool control = n == 1 && (c < 0x20 || c == 0x7F);
        const bool markup = n == 1 && (c == '<' || c == '>');
        if (!control && !markup) kept.append(typed.substr(i, n));
        i += n;
    }
    const size_t first = kept.find_first_not_of(' ');
    // Covers both an empty name and one made only of spaces, where there is nothing to trim.
    if (first == std::string::npos) return kDefaultName;
    // For example, two spaces, "Al <b>" and two more spaces lose the brackets above and become "Al
    // b": first is 2, the last kept position is 5, and the length is 4.
    kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
    // The cut can fall just after a space inside the name, so trailing spaces are removed once
    // more below.
    kept = std::string(utf8::Prefix(kept, kLongestName));
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    // Measured last, on the text that would be stored, and in characters: a single accented letter
    // of two bytes is still too short.
    return utf8::Count(kept) < kShortestName ? std::string(kDefaultName) : kept;
}

Routine Intro::StartTimer() {
    co_await wait(startDelay);
    SceneManager::LoadScene(kMenuScene);
}

Routine Intro::MenuTimer() {
    co_await wait(menuDelay);
    SceneManager::LoadScene(kMenuScene);
}

Routine Intro::TutorialTimer() {
    co_await wait(tutorialDelay);
    if (SceneManager::Exists(kTutorialScene)) {
        SceneManager::LoadScene(kTutorialScene);
    } else {
        Log::Info("The tutorial scene is not built yet: going to the menu");
        SceneManager::LoadScene(kMenuScene);
    }
}

}  // namespace hf
