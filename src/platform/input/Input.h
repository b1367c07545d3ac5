#pragma once
// The input facade game code reads: keys, mouse, touches, game controllers and the named axes
// and buttons of the desktop scheme.
//
// Screen positions are in window pixels with the origin at the bottom-left corner and y up,
// so dragging a finger upward gives a positive y delta.
//
// State is per frame: the engine's input service calls BeginFrame once at the start of every
// frame (clearing the "this frame" edges and motion), then feeds events from a source (SDL,
// or ScriptedInput in tests and the demo autopilot). Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hf {

enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class GamepadButton : int {
    South, East, West, North, LeftShoulder, RightShoulder, Back, Start, LeftStick, RightStick,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

// Sticks in [-1, 1] (up is positive y), triggers in [0, 1].
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

class InputState;
class InputBindings;

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseDelta();
    static float mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // True when touches are real or the mouse plays a touch pointer (--touch).
    static bool touchSupported();

    static bool gamepadConnected();
    static float GetGamepadAxis(GamepadAxis axis);
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);

    // Named axes of the desktop scheme: "Horizontal", "Vertical", "Mouse X", "Mouse Y",
    // "Look X", "Look Y", "Mouse ScrollWheel", "NextWeapon", "Gamepad Fire", "Gamepad Aim",
    // "Gamepad Switch". GetAxis eases keyboard axes toward their raw value; an unknown name
    // reads 0 and logs a warning once.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // Named buttons: the actions of InputBindings ("Jump", "Crouch", "Fire", "Aim", "Switch",
    // "Ulti", "Skill", "Scoreboard", "Leave", and the walking "Forward", "Back", "Left", "Right"), read
    // through their current binding and, where they have one, their controller button.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Text typed this frame (UTF-8), for text fields.
    static const std::string& inputString();

    static void SetCursorLocked(bool locked);
    static bool cursorLocked();
    static void SetCursorVisible(bool visible);
    static bool cursorVisible();

    // The one state every query reads.
    static InputState& state();
    // What the actions are bound to; kept across InputState::Reset (it is the player's choice).
    static InputBindings& bindings();
};

class InputState {
public:
    InputState();

    // Start of a frame: clears edges, motion and ended touches; eases the smoothed axes by dt.
    void BeginFrame(float dt);
    void Reset();

    void SetKey(KeyCode key, bool down);
    void SetMouseButton(int button, bool down);
    void SetMousePosition(const Vector2& position);
    void AddMouseMotion(const Vector2& delta);
    void AddScroll(float delta);

    void TouchDown(int fingerId, const Vector2& position);
    void TouchMove(int fingerId, const Vector2& position);
    void TouchUp(int fingerId, const Vector2& position, bool canceled = false);
    void SetTouchSupported(bool on) { touchSupported_ = on; }

    void SetGamepadConnected(bool on) { gamepadConnected_ = on; }
    void SetGamepadAxis(GamepadAxis axis, float value);
    void SetGamepadButton(GamepadButton button, bool down);

    void AddText(const std::string& utf8) { text_ += utf8; }
    const std::string& text() const { return text_; }

    void SetCursorLocked(bool on) { cursorLocked_ = on; }
    void SetCursorVisible(bool on) { cursorVisible_ = on; }

    // Queries (the facade forwards here).
    bool Key(KeyCode k) const { return keys_[Index(k)].held; }
    bool KeyDown(KeyCode k) const { return keys_[Index(k)].down; }
    bool KeyUp(KeyCode k) const { return keys_[Index(k)].up; }
    bool Mouse(int b) const { return ValidButton(b) && mouse_[static_cast<size_t>(b)].held; }
    bool MouseDown(int b) const { return ValidButton(b) && mouse_[static_cast<size_t>(b)].down; }
    bool MouseUp(int b) const { return ValidButton(b) && mouse_[static_cast<size_t>(b)].up; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    float scroll() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool touchSupported() const { return touchSupported_; }
    bool gamepadConnected() const { return gamepadConnected_; }
    float Axis(GamepadAxis a) const { return pad_[static_cast<size_t>(a)]; }
    bool PadButton(GamepadButton b) const { return padButtons_[static_cast<size_t>(b)].held; }
    bool PadButtonDown(GamepadButton b) const { return padButtons_[static_cast<size_t>(b)].down; }
    bool cursorLocked() const { return cursorLocked_; }
    bool cursorVisible() const { return cursorVisible_; }

    float NamedAxisRaw(std::string_view name) const;
    float NamedAxis(std::string_view name) const;
    bool NamedButton(std::string_view name) const;
    bool NamedButtonDown(std::string_view name) const;
    bool NamedButtonUp(std::string_view name) const;

private:
    struct Edge {
        bool held = false;
        bool down = false;
        bool up = false;
        void Set(bool on);
        void ClearEdges() { down = up = false; }
    };
    static size_t Index(KeyCode k) {
        const int i = static_cast<int>(k);
        return i > 0 && i < static_cast<int>(KeyCode::Count) ? static_cast<size_t>(i) : 0;
    }
    static bool ValidButton(int b) { return b >= 0 && b < 3; }
    enum class EdgeKind { Held, Down, Up };
    bool NamedButtonEdge(std::string_view name, EdgeKind kind) const;
    float KeyboardAxis(std::string_view negative, std::string_view positive) const;
    Touch* FindTouch(int fingerId);
    void WarnUnknown(std::string_view kind, std::string_view name) const;

    std::array<Edge, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<Edge, 3> mouse_{};
    std::array<Edge, static_cast<size_t>(GamepadButton::Count)> padButtons_{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> pad_{};
    Vector2 mousePosition_{0.0f};
    Vector2 mouseDelta_{0.0f};
    float scroll_ = 0.0f;
    std::string text_;
    std::vector<Touch> touches_;
    bool touchSupported_ = false;
    bool gamepadConnected_ = false;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    float smoothHorizontal_ = 0.0f;
    float smoothVertical_ = 0.0f;
    mutable std::vector<std::string> warned_;
};

}  // namespace hf
