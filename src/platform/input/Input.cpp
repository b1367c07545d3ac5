/*
 * Keeps the input state of the current frame and answers the static queries from it. Events from a
 * source change held flags, edges, motion and touches; the queries then read them, with named axes
 * and buttons worked out on demand from the player's bindings and the controller. BeginFrame has
 * to run before a frame's events are fed, because it wipes the edges and motion that those events
 * build up. Player bindings sit in a separate object, so resetting the state leaves them alone.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"

namespace hf {

namespace {
constexpr float kStickDeadZone = 0.19f;
constexpr float kMouseAxisScale = 0.1f;   // pixels of motion to "Mouse X" / "Mouse Y" units
constexpr float kScrollAxisScale = 0.1f;  // wheel notches to "Mouse ScrollWheel" units
constexpr float kKeyAxisRate = 3.0f;      // keyboard axes ease toward their raw value per second

// Values past the threshold are not rescaled, so output jumps from 0 to about 0.19 instead of
// growing from zero.
float DeadZone(float v) { return std::abs(v) < kStickDeadZone ? 0.0f : v; }

// Moves at most `step` toward the target and lands on it exactly, without overshoot. At 60 frames
// per second the step is 3 / 60 = 0.05, so 0 to 1 takes about 20 frames. On a reversal from 0.6 to
// -1 the value restarts at 0 and returns -0.05, while a target of 0 eases down normally.
float Toward(float current, float target, float step) {
    if (target != 0.0f && current != 0.0f && (target > 0.0f) != (current > 0.0f)) current = 0.0f;  // reversal snaps
    if (std::abs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}
}  // namespace

InputState& Input::state() {
    static InputState s;
    return s;
}

InputBindings& Input::bindings() {
    static InputBindings b;
    return b;
}

bool Input::GetKey(KeyCode key) { return state().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return state().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return state().KeyUp(key); }
bool Input::GetMouseButton(int b) { return state().Mouse(b); }
bool Input::GetMouseButtonDown(int b) { return state().MouseDown(b); }
bool Input::GetMouseButtonUp(int b) { return state().MouseUp(b); }
Vector2 Input::mousePosition() { return state().mousePosition(); }
Vector2 Input::mouseDelta() { return state().mouseDelta(); }
float Input::mouseScrollDelta() { return state().scroll(); }
int Input::touchCount() { return static_cast<int>(state().touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& t = state().touches();
    // An index out of range gives a default Touch, whose phase is Began and finger 0, so callers
    // should check touchCount first rather than test the result.
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return state().touches(); }
bool Input::touchSupported() { return state().touchSupported(); }
bool Input::gamepadConnected() { return state().gamepadConnected(); }
float Input::GetGamepadAxis(GamepadAxis axis) { return state().Axis(axis); }
bool Input::GetGamepadButton(GamepadButton b) { return state().PadButton(b); }
bool Input::GetGamepadButtonDown(GamepadButton b) { return state().PadButtonDown(b); }
float Input::GetAxis(std::string_view name) { return state().NamedAxis(name); }
float Input::GetAxisRaw(std::string_view name) { return state().NamedAxisRaw(name); }
bool Input::GetButton(std::string_view name) { return state().NamedButton(name); }
bool Input::GetButtonDown(std::string_view name) { return state().NamedButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return state().NamedButtonUp(name); }
const std::string& Input::inputString() { return state().text(); }
void Input::SetCursorLocked(bool locked) { state().SetCursorLocked(locked); }
bool Input::cursorLocked() { return state().cursorLocked(); }
void Input::SetCursorVisible(bool visible) { state().SetCursorVisible(visible); }
bool Input::cursorVisible() { return state().cursorVisible(); }

// Edges are raised only on a change, so repeated press events for a held key do not raise `down`
// again. A press and release within one frame leaves both `down` and `up` set with `held` false,
// so a quick tap is still seen.
void InputState::Edge::Set(bool on) {
    if (on && !held) down = true;
    if (!on && held) up = true;
    held = on;
}

InputState::InputState() = default;

// Held keys vanish without an `up` edge. The controller and touch flags and the list of names
// already warned about return to their defaults too, so a source has to report its devices again.
void InputState::Reset() { *this = InputState(); }

void InputState::BeginFrame(float dt) {
    for (auto& k : keys_) k.ClearEdges();
    for (auto& m : mouse_) m.ClearEdges();
    for (auto& b : padButtons_) b.ClearEdges();
    mouseDelta_ = Vector2(0.0f);
    scroll_ = 0.0f;
    text_.clear();
    // Finished touches stay listed for the frame in which they ended and go here. This must
    // precede the loop below, which would otherwise turn them back into Stationary ones.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
    const float step = kKeyAxisRate * dt;
    // Runs before this frame's events arrive, so the eased axes chase the keys and stick as the
    // previous frame left them. Held flags survive the clearing above, which is why the raw value
    // is still valid here.
    smoothHorizontal_ = Toward(smoothHorizontal_, NamedAxisRaw("Horizontal"), step);
    smoothVertical_ = Toward(smoothVertical_, NamedAxisRaw("Vertical"), step);
}

void InputState::SetKey(KeyCode key, bool down) {
    // Index maps None and out-of-range codes to slot 0. Never writing that slot keeps such keys
    // reading as not pressed.
    if (Index(key) != 0) keys_[Index(key)].Set(down);
}

void InputState::SetMouseButton(int button, bool down) {
    if (ValidButton(button)) mouse_[static_cast<size_t>(button)].Set(down);
}

void InputState::SetMousePosition(const Vector2& position) { mousePosition_ = position; }
void InputState::AddMouseMotion(const Vector2& delta) { mouseDelta_ += delta; }
void InputState::AddScroll(float delta) { scroll_ += delta; }

// Skips finished touches, so a finger id reused in the frame its last touch ended gets a new
// entry, and the list may briefly hold two with that id. The pointer is valid only until
// `touches_` changes size.
Touch* InputState::FindTouch(int fingerId) {
    for (auto& t : touches_) {
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    }
    return nullptr;
}

void InputState::TouchDown(int fingerId, const Vector2& position) {
    // A second press of a live finger only corrects its position, keeping one active entry per id.
    if (Touch* t = FindTouch(fingerId)) {
        t->position = position;
        return;
    }
    touches_.push_back(Touch{fingerId, position, Vector2(0.0f), TouchPhase::Began});
}

void InputState::TouchMove(int fingerId, const Vector2& position) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    // Adds up several moves in one frame: x going 10, 14, 20 gives a delta of 10. It must be
    // computed before `position` is overwritten.
    t->deltaPosition += position - t->position;
    t->position = position;
    // Began is kept for the rest of its frame, so readers do not miss the start of a touch that
    // moves at once.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::TouchUp(int fingerId, const Vector2& position, bool canceled) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void InputState::SetGamepadAxis(GamepadAxis axis, float value) {
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    pad_[static_cast<size_t>(axis)] = trigger ? std::clamp(value, 0.0f, 1.0f) : std::clamp(value, -1.0f, 1.0f);
}

void InputState::SetGamepadButton(GamepadButton button, bool down) {
    // The index is unchecked: `button` must be a real button, not Count.
    padButtons_[static_cast<size_t>(button)].Set(down);
}

// Opposite keys held together cancel to 0.
float InputState::KeyboardAxis(std::string_view negative, std::string_view positive) const {
    const InputBindings& b = Input::bindings();
    float v = 0.0f;
    if (b.Get(negative).Held(*this)) v -= 1.0f;
    if (b.Get(positive).Held(*this)) v += 1.0f;
    return v;
}

void InputState::WarnUnknown(std::string_view kind, std::string_view name) const {
    // The kind is part of the key, so one name misused as both axis and button warns once for
    // each. The list is mutable because const queries record into it.
    const std::string key = std::string(kind) + ":" + std::string(name);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning("Input " + std::string(kind) + " '" + std::string(name) + "' is not defined");
}

float InputState::NamedAxisRaw(std::string_view name) const {
    auto pad = [this](GamepadAxis a) { return gamepadConnected_ ? DeadZone(Axis(a)) : 0.0f; };
    auto padPair = [this](GamepadButton neg, GamepadButton pos) {
        if (!gamepadConnected_) return 0.0f;
        return (PadButton(pos) ? 1.0f : 0.0f) - (PadButton(neg) ? 1.0f : 0.0f);
    };
    if (name == "Horizontal") {
        // A stick outside the dead zone replaces the keys instead of adding to them: 0.3 with the
        // right key held reads 0.3, not 1.
        const float stick = pad(GamepadAxis::LeftX);
        return stick != 0.0f ? stick : KeyboardAxis("Left", "Right");
    }
    if (name == "Vertical") {
        const float stick = pad(GamepadAxis::LeftY);
        return stick != 0.0f ? stick : KeyboardAxis("Back", "Forward");
    }
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    if (name == "Look X") return pad(GamepadAxis::RightX);
    if (name == "Look Y") return pad(GamepadAxis::RightY);
    if (name == "Mouse ScrollWheel") return scroll_ * kScrollAxisScale;
    if (name == "NextWeapon") return padPair(GamepadButton::DpadLeft, GamepadButton::DpadRight);
    if (name == "Gamepad Fire") return gamepadConnected_ ? Axis(GamepadAxis::RightTrigger) : 0.0f;
    if (name == "Gamepad Aim") return gamepadConnected_ ? Axis(GamepadAxis::LeftTrigger) : 0.0f;
    if (name == "Gamepad Switch") return padPair(GamepadButton::LeftShoulder, GamepadButton::RightShoulder);
    WarnUnknown("axis", name);
    return 0.0f;
}

float InputState::NamedAxis(std::string_view name) const {
    // Indexes 0 and 1 are LeftX and LeftY, so reordering GamepadAxis would break these two lines.
    // A stick past the dead zone answers at once, without easing.
    if (name == "Horizontal") return pad_[0] != 0.0f && gamepadConnected_ ? NamedAxisRaw(name) : smoothHorizontal_;
    if (name == "Vertical") return pad_[1] != 0.0f && gamepadConnected_ ? NamedAxisRaw(name) : smoothVertical_;
    return NamedAxisRaw(name);
}

bool InputState::NamedButtonEdge(std::string_view name, EdgeKind kind) const {
    const int action = InputBindings::Find(name);
    if (action < 0) {
        WarnUnknown("button", name);
        return false;
    }
    const InputBinding b = Input::bindings().Get(action);
    const GamepadButton pad = InputBindings::Actions()[static_cast<size_t>(action)].pad;
    // Count marks an action without a controller button and lies past the end of `padButtons_`, so
    // it must be ruled out before indexing.
    const bool hasPad = pad != GamepadButton::Count && gamepadConnected_;
    const Edge padEdge = hasPad ? padButtons_[static_cast<size_t>(pad)] : Edge{};
    switch (kind) {
        case EdgeKind::Held: return b.Held(*this) || padEdge.held;
        // The two devices' edges are joined independently: pressing the controller button while
        // the key is already held reports a new Down.
        case EdgeKind::Down: return b.Down(*this) || padEdge.down;
        case EdgeKind::Up: return b.Up(*this) || padEdge.up;
    }
    return false;
}

bool InputState::NamedButton(std::string_view name) const {
    return NamedButtonEdge(name, EdgeKind::Held);
}

bool InputState::NamedButtonDown(std::string_view name) const {
    return NamedButtonEdge(name, EdgeKind::Down);
}

bool InputState::NamedButtonUp(std::string_view name) const {
    return NamedButtonEdge(name, EdgeKind::Up);
}

}  // namespace hf
