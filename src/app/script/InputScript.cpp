#include "app/script/InputScript.h"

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
                                                     {"screenshot", K::Screenshot}, {"quit", K::Quit}};
    for (const auto& [name, kind] : kinds) {
        if (word == name) return kind;
    }
    return std::nullopt;
}

bool ParseArguments(ScriptStep& step, std::istringstream& in, std::string& why) {
    using K = ScriptStep::Kind;
    if (step.kind == K::Wait) {
        if (!(in >> step.seconds) || step.seconds < 0.0f) why = "wait needs seconds";
        return why.empty();
    }
    if (step.kind == K::Quit) return true;
    if (step.kind == K::Scene || step.kind == K::Visible) {
        in >> step.text;
        step.seconds = InputScript::kDefaultSceneTimeout;
        float timeout = 0.0f;
        if (in >> timeout) step.seconds = timeout;
    } else {
        step.text = Rest(in);
    }
    if (step.text.empty()) why = "a name or text is missing";
    if (step.kind == K::Key && !InputScript::KeyNamed(step.text)) why = "unknown key '" + step.text + "'";
    return why.empty();
}

}  // namespace

std::optional<std::vector<ScriptStep>> InputScript::Parse(const std::string& text, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::string word;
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
    RunSummary::Set("script", steps_.empty() ? "done" : "running");
}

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

void InputScript::BeginFrame() {
    // A release gets a frame of its own, so the next press is a new press.
    if (ReleaseHeld() || failed_ || finished()) return;
    const ScriptStep& step = steps_[next_];
    if (!stepStarted_) {
        stepStarted_ = true;
        stepStartedAt_ = Time::unscaledTimeAsDouble();
    }
    if (!Run(step) || failed_) return;
    stepStarted_ = false;
    ++next_;
    if (finished()) RunSummary::Set("script", "done");
}

void InputScript::Fail(const ScriptStep& step, const std::string& why) {
    failed_ = true;
    const std::string where = "line " + std::to_string(step.line) + ": " + why;
    RunSummary::Set("script", where);
    // What the script was for did not happen: the run ends now and exits non-zero, so a caller
    // that checks the exit code is not told all went well.
    Application::QuitWithError(kExitFailed, "Script stopped at " + where);
}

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
        touchHeld_ = at;
    } else {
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
            heldKey_ = KeyNamed(step.text);
            ScriptedInput::Press(*heldKey_);
            return true;
        case K::Screenshot: Screenshot::Capture(step.text); return true;
        case K::Quit: Engine::Current()->RequestQuit(); return true;
    }
    return true;
}

}  // namespace hf
