/*
 * Rebinding runs as a small state machine around listening_, which is -1 while idle and otherwise
 * the index of the waiting action. Listen opens the wait, Update polls the input each frame, and a
 * press goes to Bind, which changes the live bindings, saves them and returns to idle. Refresh
 * redraws the rows and the hint from that state, so it has to follow every change of it.
 * swallowClick_ carries over from Bind to the click that may follow.
 */
#include "game/settings/ControlsMenu.h"

#include "game/settings/KeyBindingPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace hf {
namespace {

// The row waiting for its key stands out from the others.
constexpr Color kWaitingRow{0.95f, 0.62f, 0.18f, 1.0f};
constexpr const char* kIdleHint = "Click an action, then press its new key or mouse button.";

struct LabelEntry {
    std::string_view action;
    std::string_view label;
};
constexpr LabelEntry kLabels[] = {
    {"Forward", "Walk forward"}, {"Back", "Walk back"},   {"Left", "Walk left"},        {"Right", "Walk right"},
    {"Jump", "Jump"},            {"Crouch", "Crouch"},    {"Fire", "Fire"},             {"Aim", "Aim"},
    {"Switch", "Change gun"},    {"Ulti", "Ultimate"},    {"Skill", "Toxic bag"},      {"Scoreboard", "Scoreboard"},
    {"Leave", "Leave match"},
};

// PressedThisFrame skips these keys, so pressing one leaves the row waiting.
bool Reserved(KeyCode k) { return k == KeyCode::F3 || k == KeyCode::F11 || k == KeyCode::F12; }

}  // namespace

std::string_view ControlsMenu::Label(std::string_view action) {
    for (const LabelEntry& e : kLabels) {
        if (e.action == action) return e.label;
    }
    // An action without an entry shows its own name. The view then points at the caller's text,
    // which must outlive it.
    return action;
}

void ControlsMenu::Start() {
    Input::SetCursorLocked(false);
    Input::SetCursorVisible(true);
    Refresh();
}

void ControlsMenu::Refresh() {
    // Stops at the shorter of the two lists, so a scene may set fewer rows than there are actions.
    for (size_t i = 0; i < rows.size() && i < InputBindings::kActionCount; ++i) {
        const bool waiting = static_cast<int>(i) == listening_;
        if (rows[i].key) rows[i].key->text = waiting ? "..." : Input::bindings().Get(static_cast<int>(i)).Name();
        if (Image* bg = rows[i].button ? rows[i].button->GetComponent<Image>() : nullptr) {
            bg->color = waiting ? kWaitingRow : rowColor;
        }
    }
    if (!hint) return;
    if (listening_ < 0) {
        hint->text = kIdleHint;
    } else {
        const auto name = InputBindings::Actions()[static_cast<size_t>(listening_)].name;
        hint->text = "Press a key for " + std::string(Label(name)) + " (Esc to cancel)";
    }
}

void ControlsMenu::Listen(int action) {
    // Takes exactly one click: binding the left button while the pointer is over a row would
    // otherwise open that row.
    if (swallowClick_) {
        swallowClick_ = false;
        return;
    }
    if (action < 0 || action >= static_cast<int>(InputBindings::kActionCount)) return;
    listening_ = action;
    listenFrom_ = Time::frameCount() + 1;  // the click that chose the row is not the new key
    Refresh();
}

void ControlsMenu::CancelListening() {
    listening_ = -1;
    Refresh();
}

void ControlsMenu::ResetToDefaults() {
    // The wait ends before the defaults are shown, so the next key press cannot replace one of
    // them.
    listening_ = -1;
    KeyBindingPrefs::ResetToDefaults();
    Refresh();
}

void ControlsMenu::Back() {
    if (Engine* engine = Engine::Current()) engine->scenes().Load(backScene);
}

bool ControlsMenu::PressedThisFrame(InputBinding& out) const {
    // Mouse buttons are tried before keys, and keys in code order, so of several presses in one
    // frame a single one is bound.
    for (int b = 0; b < 3; ++b) {
        if (Input::GetMouseButtonDown(b)) {
            out = InputBinding::Mouse(b);
            return true;
        }
    }
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (key != KeyCode::Escape && !Reserved(key) && Input::GetKeyDown(key)) {
            out = InputBinding::Key(key);
            return true;
        }
    }
    return false;
}

void ControlsMenu::Bind(const InputBinding& binding) {
    // listening_ still names the action here and is cleared only after the binding is made and
    // saved.
    Input::bindings().Bind(listening_, binding);
    KeyBindingPrefs::Save();
    swallowClick_ = binding.mouseButton == 0;  // only the left button clicks
    listening_ = -1;
    Refresh();
}

void ControlsMenu::Update() {
    if (swallowClick_ && Input::GetMouseButtonUp(0) && listening_ < 0) {
        // The release landed off every row, so no click took the flag.
        swallowClick_ = false;
    }
    // A row chosen in frame 100 has listenFrom_ 101, so frame 100 is ignored.
    if (listening_ < 0 || Time::frameCount() < listenFrom_) return;
    // Tested ahead of the other keys, so Escape wins over a key pressed in the same frame.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        CancelListening();
        return;
    }
    InputBinding pressed;
    if (PressedThisFrame(pressed)) Bind(pressed);
}

}  // namespace hf
