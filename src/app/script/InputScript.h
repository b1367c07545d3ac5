#pragma once
// Plays a person at the front end from a small text script (--script FILE), through
// ScriptedInput, so a run goes through the same pointer, touch and keyboard path a player's
// hands do. One step a line; blank lines and lines starting with '#' are skipped:
//
//   wait 1.5               seconds of the frame clock (they pass while a match is paused)
//   scene menu 30          until the scene "menu" is active (at most 30 seconds, default 60)
//   visible Menu 900       until a UI object "Menu" is visible (same timeout rule)
//   click Continue         mouse to the centre of the visible UI object "Continue", press, release
//   tap Key A              the same with finger 0 (touch)
//   finger 2 down FireButton        finger 2 (1 to 9) on the centre of the visible UI object
//                                   "FireButton" (a name without blanks), held on
//   finger 2 down LookPad -200 50   the same, offset by (x right, y up) screen pixels
//   finger 2 drag 120 0 0.5         the held finger 2 moved by (x, y) pixels over 0.5 s (default:
//                                   in one frame); it stays down
//   finger 2 up                     finger 2 lifted where it is
//   type Ada               text typed this frame
//   key Return             pressed this frame, released the next (Return, Space, Escape, Backspace, Tab)
//   screenshot out.png     the next drawn frame as a PNG (windowed runs)
//   quit                   ends the run
//
// Held fingers stay down through the steps that follow, so several act at once (walk, look and
// fire together); finger 0 belongs to tap. A step that fails (no such object, a scene that does
// not come) writes an error line naming the script line, stops the script and ends the run with
// exit code 1 (a bad line refuses the script before the run). The summary's "script" field says
// "done", "running" or the failed line. Runs before the input service each frame, like the autopilot.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace hf {

class RectTransform;

struct ScriptStep {
    enum class Kind { Wait, Scene, Visible, Click, Tap, Type, Key, Hold, Release, Screenshot, Quit, Finger };
    enum class Finger { Down, Drag, Up };
    Kind kind = Kind::Wait;
    std::string text;      // object, scene, typed text, key name or file
    float seconds = 0.0f;  // wait; scene and visible timeout
    int line = 0;
    // finger steps
    int finger = 0;
    Finger action = Finger::Down;
    Vector2 offset{0.0f};  // down: from the object's centre; drag: the whole movement
};

class InputScript : public EngineService {
public:
    static constexpr float kDefaultSceneTimeout = 60.0f;
    // Exit code of a run whose script failed.
    static constexpr int kExitFailed = 1;

    // Steps of `text`, or nothing with `error` naming the bad line.
    static std::optional<std::vector<ScriptStep>> Parse(const std::string& text, std::string& error);
    static std::optional<KeyCode> KeyNamed(const std::string& name);
    // The visible UI element named `name` in the active scene (its last one in build order).
    static RectTransform* FindVisible(const std::string& name);

    explicit InputScript(std::vector<ScriptStep> steps);

    void BeginFrame() override;
    bool finished() const { return next_ >= steps_.size(); }

private:
    // Runs the step; false while it must wait for a later frame.
    bool Run(const ScriptStep& step);
    bool Point(const ScriptStep& step);
    bool RunFinger(const ScriptStep& step, double elapsed);
    void Fail(const ScriptStep& step, const std::string& why);
    // True when something was held and is let go this frame.
    bool ReleaseHeld();

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    bool stepStarted_ = false;
    bool stepFirstFrame_ = false;
    double stepStartedAt_ = 0.0;
    std::optional<KeyCode> heldKey_;
    bool mouseHeld_ = false;
    std::optional<Vector2> touchHeld_;
    std::map<int, Vector2> fingers_;  // held fingers and where they are
    Vector2 dragFrom_{0.0f};
    bool failed_ = false;
};

}  // namespace hf
