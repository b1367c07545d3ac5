/*
 * Turns a text script, one step a line, into scripted input, waits, screenshots and a quit. Parse
 * checks the text first and yields either the steps or an error naming the line; the runner built
 * from them works on one step per BeginFrame and stays on it until Run reports it finished. Short
 * presses are remembered in members and lifted at the start of the next BeginFrame, while held
 * keys and numbered fingers stay down until a later step lifts them. A failed step halts the
 * script for good and ends the run with an error.
 */
#include "app/script/InputScript.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/RunSummary.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hf {
namespace {

// Takes the remainder of the line as one argument, so names and typed text may contain spaces.
// Trailing blanks go, as does the '\r' that a file with Windows line endings leaves behind.
// Nothing left gives an empty string, which ParseArguments rejects.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
    return rest;
}

std::optional<ScriptStep::Kind> KindNamed(const std::string& word) {
    using K = ScriptStep::Kind;
    static const std::pair<const char*, K> kinds[] = {{"wait", K::Wait},   {"scene", K::Scene}, {"visible", K::Visible}, {"click", K::Click},
                                                     {"tap", K::Tap},     {"type", K::Type},   {"key", K::Key},
                                                     {"hold", K::Hold},   {"release", K::Release},
                                                     {"screenshot", K::Screenshot}, {"quit", K::Quit},
                                                     {"finger", K::Finger}};
    for (const auto& [name, kind] : kinds) {
        if (word == name) return kind;
    }
    return std::nullopt;
}

// Script fingers start at 1 because a tap step uses touch 0.
constexpr int kMaxFinger = 9;

bool ParseFinger(ScriptStep& step, std::istringstream& in, std::string& why) {
    using F = ScriptStep::Finger;
    std::string action;
    if (!(in >> step.finger) || step.finger < 1 || step.finger > kMaxFinger) {
        why = "finger needs a number from 1 to " + std::to_string(kMaxFinger);
        return false;
    }
    in >> action;
    if (action == "down") {
        step.action = F::Down;
        in >> step.text;
        if (step.text.empty()) why = "finger down needs an object";
        if (in >> step.offset.x && !(in >> step.offset.y)) why = "finger down needs both offsets";
    } else if (action == "drag") {
        step.action = F::Drag;
        if (!(in >> step.offset.x >> step.offset.y)) why = "finger drag needs x and y pixels";
        // The duration is optional; 0 makes RunFinger finish the whole drag in its first frame.
        if (!(in >> step.seconds)) step.seconds = 0.0f;
        if (step.seconds < 0.0f) why = "finger drag needs seconds of at least 0";
    } else if (action == "up") {
        step.action = F::Up;
    } else {
        why = "finger needs down, drag or up";
    }
    // An earlier message is kept: leftover words are looked at only while `why` is empty. "finger
    // 1 up now" gives "unexpected 'now'".
    std::string extra;
    if (why.empty() && in >> extra) why = "unexpected '" + extra + "'";
    return why.empty();
}

bool ParseArguments(ScriptStep& step, std::istringstream& in, std::string& why) {
    using K = ScriptStep::Kind;
    if (step.kind == K::Finger) return ParseFinger(step, in, why);
    if (step.kind == K::Wait) {
        if (!(in >> step.seconds) || step.seconds < 0.0f) why = "wait needs seconds";
        return why.empty();
    }
    if (step.kind == K::Quit) return true;
    if (step.kind == K::Scene || step.kind == K::Visible) {
        in >> step.text;
        step.seconds = InputScript::kDefaultSceneTimeout;
        // Read into a local because a failed number extraction can store 0, which would otherwise
        // replace the default timeout.
        float timeout = 0.0f;
        if (in >> timeout) step.seconds = timeout;
    } else {
        step.text = Rest(in);
    }
    if (step.text.empty()) why = "a name or text is missing";
    const bool keyStep = step.kind == K::Key || step.kind == K::Hold || step.kind == K::Release;
    // Checking key names here is what lets Run dereference the result of KeyNamed without a test.
    if (keyStep && !InputScript::KeyNamed(step.text)) why = "unknown key '" + step.text + "'";
    return why.empty();
}

}  // namespace

// All or nothing: the first bad line sets `error` and discards the steps before it. On success
// `error` is left as it was, and a text with only blank lines and '#' lines gives an empty list,
// not a failure.
std::optional<std::vector<ScriptStep>> InputScript::Parse(const std::string& text, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::string word;
        // Skipped lines still advance `number`, so reported numbers match the script text.
        if (!(in >> word) || word[0] == '#') continue;
        ScriptStep step;
        step.line = number;
        const auto kind = KindNamed(word);
        std::string why = kind ? "" : "unknown step '" + word + "'";
        if (kind) {
            step.kind = *kind;
            ParseArguments(step, in, why);
        }
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::optional<KeyCode> InputScript::KeyNamed(const std::string& name) {
    static const std::pair<const char*, KeyCode> keys[] = {{"Return", KeyCode::Return}, {"Space", KeyCode::Space},
                                                          {"Escape", KeyCode::Escape}, {"Backspace", KeyCode::Backspace},
                                                          {"Tab", KeyCode::Tab}};
    for (const auto& [n, k] : keys) {
        if (name == n) return k;
    }
    return std::nullopt;
}

// Visible here means sitting on a canvas that is active and enabled; position and size are not
// looked at. With several matches of the same name, the last one in search order is returned.
RectTransform* InputScript::FindVisible(const std::string& name) {
    Scene* scene = Engine::Current() ? Engine::Current()->activeScene() : nullptr;
    if (!scene) return nullptr;
    RectTransform* found = nullptr;
    for (RectTransform* r : scene->FindObjectsOfType<RectTransform>()) {
        if (r->gameObject().name() != name) continue;
        const Canvas* canvas = r->canvas();
        if (canvas && canvas->isActiveAndEnabled()) found = r;
    }
    return found;
}

InputScript::InputScript(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {
    // An empty script must be marked done here, since BeginFrame returns early for it and never
    // reaches its own update.
    RunSummary::Set("script", steps_.empty() ? "done" : "running");
}

// Lifts what a key, click or tap step pressed and tells whether there was anything to lift. Keys
// from hold steps and numbered fingers are not tracked in these members, so they stay down.
bool InputScript::ReleaseHeld() {
    const bool held = heldKey_ || mouseHeld_ || touchHeld_;
    if (heldKey_) ScriptedInput::Release(*heldKey_);
    heldKey_.reset();
    if (mouseHeld_) ScriptedInput::ReleaseMouse(static_cast<int>(MouseButton::Left));
    mouseHeld_ = false;
    if (touchHeld_) ScriptedInput::TouchUp(0, *touchHeld_);
    touchHeld_.reset();
    return held;
}

// Runs at most one step a frame. A click run in frame 10 is released in frame 11, which does
// nothing else, and the next step starts in frame 12.
void InputScript::BeginFrame() {
    // A release gets a frame of its own, so the next press is a new press.
    if (ReleaseHeld() || failed_ || finished()) return;
    const ScriptStep& step = steps_[next_];
    // Must be read before stepStarted_ is set below; a drag relies on it to record its starting
    // position once.
    stepFirstFrame_ = !stepStarted_;
    if (!stepStarted_) {
        stepStarted_ = true;
        // Unscaled time keeps waits and timeouts running while the game's time scale is slowed or
        // zero.
        stepStartedAt_ = Time::unscaledTimeAsDouble();
    }
    if (!Run(step) || failed_) return;
    stepStarted_ = false;
    ++next_;
    if (finished()) RunSummary::Set("script", "done");
}

// Setting failed_ makes BeginFrame return before running or advancing any step, so next_ stays on
// the step that failed.
void InputScript::Fail(const ScriptStep& step, const std::string& why) {
    failed_ = true;
    const std::string where = "line " + std::to_string(step.line) + ": " + why;
    RunSummary::Set("script", where);
    // What the script was for did not happen: the run ends now and exits non-zero, so a caller
    // that checks the exit code is not told all went well.
    Application::QuitWithError(kExitFailed, "Script stopped at " + where);
}

// Presses at the centre of the named object and leaves the release to ReleaseHeld. It returns true
// even after Fail, because BeginFrame tests failed_ before advancing.
bool InputScript::Point(const ScriptStep& step) {
    RectTransform* target = FindVisible(step.text);
    if (!target) {
        Fail(step, "no visible '" + step.text + "' in scene '" +
                       (Engine::Current()->activeScene() ? Engine::Current()->activeScene()->name() : "") + "'");
        return true;
    }
    const Vector2 at = target->GetScreenRect().center();
    if (step.kind == ScriptStep::Kind::Tap) {
        ScriptedInput::TouchDown(0, at);
        // The position is kept because lifting the touch needs one.
        touchHeld_ = at;
    } else {
        // The pointer moves before the button goes down, so the press lands on the target.
        ScriptedInput::SetMousePosition(at);
        ScriptedInput::PressMouse(static_cast<int>(MouseButton::Left));
        mouseHeld_ = true;
    }
    return true;
}

bool InputScript::Run(const ScriptStep& step) {
    using K = ScriptStep::Kind;
    const double elapsed = Time::unscaledTimeAsDouble() - stepStartedAt_;
    switch (step.kind) {
        case K::Wait: return elapsed >= step.seconds;
        case K::Scene: {
            Scene* scene = Engine::Current()->activeScene();
            if (scene && scene->name() == step.text) return true;
            if (elapsed > step.seconds) Fail(step, "scene '" + step.text + "' did not come");
            // False here means keep waiting and look again next frame. The name is tested before
            // the timeout, so a scene that arrives late but is active at this check still passes.
            return failed_;
        }
        case K::Visible:
            if (FindVisible(step.text)) return true;
            if (elapsed > step.seconds) Fail(step, "'" + step.text + "' did not show");
            return failed_;
        case K::Click:
        case K::Tap: return Point(step);
        case K::Type: ScriptedInput::Type(step.text); return true;
        case K::Key:
            // Remembering the key is what makes this a tap: the next BeginFrame releases it.
            heldKey_ = KeyNamed(step.text);
            ScriptedInput::Press(*heldKey_);
            return true;
        // A held key stays down over the steps that follow (a screenshot of what it shows)
        // until its release step.
        case K::Hold: ScriptedInput::Press(*KeyNamed(step.text)); return true;
        case K::Release: ScriptedInput::Release(*KeyNamed(step.text)); return true;
        case K::Screenshot: Screenshot::Capture(step.text); return true;
        case K::Quit: Engine::Current()->RequestQuit(); return true;
        case K::Finger: return RunFinger(step, elapsed);
    }
    return true;
}

// fingers_ maps each finger that is down to the last position sent for it. Down requires the
// finger to be absent from the map; drag and up require it to be present.
bool InputScript::RunFinger(const ScriptStep& step, double elapsed) {
    using F = ScriptStep::Finger;
    const auto held = fingers_.find(step.finger);
    const std::string name = "finger " + std::to_string(step.finger);
    if (step.action == F::Down) {
        if (held != fingers_.end()) {
            Fail(step, name + " is down already");
            return true;
        }
        RectTransform* target = FindVisible(step.text);
        if (!target) {
            Fail(step, "no visible '" + step.text + "'");
            return true;
        }
        const Vector2 at = target->GetScreenRect().center() + step.offset;
        ScriptedInput::TouchDown(step.finger, at);
        fingers_[step.finger] = at;
        return true;
    }
    if (held == fingers_.end()) {
        Fail(step, name + " is not down");
        return true;
    }
    if (step.action == F::Up) {
        // The touch is lifted where it last was, and the position must be read before the entry is
        // erased.
        ScriptedInput::TouchUp(step.finger, held->second);
        fingers_.erase(held);
        return true;
    }
    // A drag: the first frame notes the start, each frame moves toward the end.
    if (stepFirstFrame_) dragFrom_ = held->second;
    // With an offset of 100 pixels over 0.5 seconds, 0.25 seconds in gives t = 0.5 and a position
    // 50 pixels from the start. The cap at 1 keeps a late frame from overshooting.
    const float t = step.seconds > 0.0f ? std::min(1.0f, static_cast<float>(elapsed / step.seconds)) : 1.0f;
    // Each position is computed from the start, not added to the previous one, so the end point
    // does not depend on the frame rate. Storing it lets a following drag continue from there.
    held->second = dragFrom_ + step.offset * t;
    ScriptedInput::TouchMove(step.finger, held->second);
    return t >= 1.0f;
}

}  // namespace hf
