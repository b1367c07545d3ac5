/*
 * Keeps scenes as named lists of build stages and swaps the active scene for a requested one. A
 * request only fills the single pending slot, so a newer request replaces an older one; the swap
 * itself happens in ApplyPendingSwitch. A plain load builds everything at that point, after the
 * old scene is gone, while a background load has StepBackgroundLoad run its stages beforehand
 * beside the old scene. Both routes, and LoadNow, go through UnloadActive and then Activate, so
 * two scenes are never active together.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace hf {

// Defined here rather than in the header because the unique_ptr members need Scene to be a
// complete type.
SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    pending_.reset();
    UnloadActive();
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    std::vector<SceneBuilder> stages;
    stages.push_back(std::move(builder));
    RegisterStaged(std::move(name), std::move(stages));
}

void SceneManager::RegisterStaged(std::string name, std::vector<SceneBuilder> stages) {
    auto it = std::find_if(defs_.begin(), defs_.end(), [&](const Definition& d) { return d.name == name; });
    if (it != defs_.end()) {
        // Replacing in place keeps the entry's position, so the order given by Names() does not
        // change.
        it->stages = std::move(stages);
        return;
    }
    defs_.push_back(Definition{std::move(name), std::move(stages)});
}

// The result points into defs_, so it holds only until a new name is appended to that vector.
const SceneManager::Definition* SceneManager::Find(std::string_view name) const {
    auto it = std::find_if(defs_.begin(), defs_.end(), [&](const Definition& d) { return d.name == name; });
    return it == defs_.end() ? nullptr : &*it;
}

bool SceneManager::Has(std::string_view name) const { return Find(name) != nullptr; }

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> out;
    out.reserve(defs_.size());
    for (const auto& d : defs_) out.push_back(d.name);
    return out;
}

bool SceneManager::switchPending() const { return pending_ != nullptr; }

bool SceneManager::Load(std::string_view name) {
    const Definition* def = Find(name);
    if (!def) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    // Only a replaced background load is reported, as a caller may hold its handle; one plain
    // request replaces another silently.
    if (pending_ && pending_->op) Log::Warning("Scene load of '" + pending_->def->name + "' replaced by '" + def->name + "'");
    pending_ = std::make_unique<Pending>();
    pending_->def = def;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view name) {
    const Definition* def = Find(name);
    if (!def) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    if (pending_) Log::Warning("Scene load of '" + pending_->def->name + "' replaced by '" + def->name + "'");
    pending_ = std::make_unique<Pending>();
    pending_->def = def;
    pending_->scene = std::make_unique<Scene>(def->name);
    // The build stays open across frames; EndBuild follows in Activate, once the old scene is
    // gone.
    pending_->scene->BeginBuild();
    pending_->op = std::make_shared<AsyncOperation>();
    pending_->op->sceneName_ = def->name;
    pending_->requestedFrame = Time::frameCount();
    return pending_->op;
}

// Runs all the stages in one call and returns the scene with its build still open, which Activate
// then closes.
std::unique_ptr<Scene> SceneManager::BuildAll(const Definition& def) {
    auto scene = std::make_unique<Scene>(def.name);
    scene->BeginBuild();
    for (const auto& stage : def.stages) stage(*scene);
    return scene;
}

bool SceneManager::LoadNow(std::string_view name) {
    const Definition* def = Find(name);
    if (!def) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    // Dropped before the teardown, so a request made by code that runs during UnloadActive is kept
    // for the next switch.
    pending_.reset();
    UnloadActive();
    Activate(BuildAll(*def));
    return true;
}

// Runs at most one stage per call. With three stages requested in frame 10 and one call per frame,
// they run in frames 11, 12 and 13, and progress reads 0.3, 0.6 and 0.9.
void SceneManager::StepBackgroundLoad() {
    if (!pending_ || !pending_->op) return;
    Pending& p = *pending_;
    // The first stage runs in the frame after the request, so the caller always sees the
    // current scene go on while the next one is prepared.
    if (Time::frameCount() <= p.requestedFrame) return;
    const size_t total = p.def->stages.size();
    if (p.nextStage < total) {
        p.def->stages[p.nextStage](*p.scene);
        ++p.nextStage;
        if (p.nextStage == total) p.stagesDoneFrame = Time::frameCount();
    } else if (p.stagesDoneFrame < 0) {
        p.stagesDoneFrame = Time::frameCount();
    }
    p.op->progress_ = total == 0 ? 0.9f : 0.9f * static_cast<float>(p.nextStage) / static_cast<float>(total);
}

void SceneManager::ApplyPendingSwitch() {
    if (!pending_) return;
    if (pending_->op) {
        const Pending& waiting = *pending_;
        // The strict comparison holds the switch until a frame after the last stage: stages done
        // in frame 13 allow it from frame 14, so callers can see 0.9 first.
        const bool ready = waiting.stagesDoneFrame >= 0 && waiting.stagesDoneFrame < Time::frameCount();
        if (!ready || !waiting.op->allowSceneActivation) return;
        // Taking the request out of pending_ first leaves the slot free, so a load requested
        // during teardown or activation is neither overwritten nor run in this call.
        std::unique_ptr<Pending> p = std::move(pending_);
        UnloadActive();
        p->op->progress_ = 1.0f;
        // Set before Activate, so code that runs while the scene wakes already finds the operation
        // finished.
        p->op->done_ = true;
        Activate(std::move(p->scene));
        return;
    }
    std::unique_ptr<Pending> p = std::move(pending_);
    UnloadActive();
    Activate(BuildAll(*p->def));
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    active_ = std::move(scene);
    // Awake and OnEnable of the whole scene, now that it is the active one; then the services
    // see it complete (colliders registered, say) before its first frame.
    active_->EndBuild();
    if (engine_) engine_->NotifyActivated(*active_);
}

// The engine is told while the objects still exist, and active_ stays set through DestroyAll, so
// code running there still gets the old scene from GetActiveScene. Does nothing without an active
// scene.
void SceneManager::UnloadActive() {
    if (!active_) return;
    if (engine_) engine_->NotifyUnloading(*active_);
    active_->DestroyAll();
    active_.reset();
}

void SceneManager::LoadScene(std::string_view name) {
    if (Engine* e = Engine::Current()) {
        e->scenes().Load(name);
    } else {
        Log::Error("LoadScene('" + std::string(name) + "') without a running engine");
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (Engine* e = Engine::Current()) return e->scenes().LoadAsync(name);
    Log::Error("LoadSceneAsync('" + std::string(name) + "') without a running engine");
    return nullptr;
}

bool SceneManager::Exists(std::string_view name) {
    Engine* e = Engine::Current();
    return e && e->scenes().Has(name);
}

Scene* SceneManager::GetActiveScene() {
    Engine* e = Engine::Current();
    return e ? e->scenes().active() : nullptr;
}

}  // namespace hf
