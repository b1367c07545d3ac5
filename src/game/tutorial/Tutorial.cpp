#include "game/tutorial/Tutorial.h"

#include <algorithm>

#include "game/player/AutoShoot.h"
#include "game/player/Player.h"
#include "game/tutorial/TutorialBots.h"
#include "platform/core/Log.h"
#include "platform/core/RunSummary.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/ui/Text.h"

namespace hf {
namespace {

// Closer than this to full size is full size: the rest would not show.
constexpr float kSnap = 0.01f;

// Eases `object`'s scale toward one; nothing to do (and no transform touched) once there.
void PopIn(const Ref<GameObject>& object, float t) {
    if (!object) return;
    Transform& tr = object->transform();
    const Vector3 scale = tr.localScale();
    if (scale == Vec3::one) return;
    const Vector3 next = Vec3::Lerp(scale, Vec3::one, t);
    // The last step lands exactly, so the box stops costing anything.
    tr.SetLocalScale(Vec3::Distance(next, Vec3::one) < kSnap ? Vec3::one : next);
}

}  // namespace

void Tutorial::Start() {
    Application::SetTargetFrameRate(kTargetFrameRate);
    if (autoShoot) autoShoot->SetEnabled(false);
    index = 0;
    botStage = 0;
    botsEliminated += 1;
    for (const Ref<GameObject>& panel : panels) {
        if (!panel) continue;
        panel->SetActive(false);
        panel->transform().SetLocalScale(Vec3::zero);
    }
    UpdateTask();
}

void Tutorial::Update() {
    const float t = std::clamp(textSpeed * Time::deltaTime(), 0.0f, 1.0f);
    PopIn(taskObject, t);
    PopIn(activatedObject, t);
}

void Tutorial::UpdateTask() {
    const size_t at = static_cast<size_t>(index);
    if (index < 0 || at >= tasks.size() || at >= panels.size()) {
        Log::Error("Tutorial: no objective " + std::to_string(index) + " in the scene (" +
                   std::to_string(tasks.size()) + " texts, " + std::to_string(panels.size()) + " panels)");
        return;
    }
    task = tasks[at];
    // One hint at a time: the panel of the objective just done goes away.
    if (activatedObject && activatedObject != panels[at]) activatedObject->SetActive(false);
    if (panels[at]) panels[at]->SetActive(true);
    UpdateText(task);
    activatedObject = panels[at];
    if (objetives_text) {
        objetives_text->text = "Objectives " + std::to_string(index + 1) + "/" + std::to_string(tasks.size());
    }
    if (index == 1 && autoShoot) autoShoot->SetEnabled(true);
    Report();
}

void Tutorial::UpdateText(const std::string& data) {
    if (taskObject) taskObject->transform().SetLocalScale(Vector3(kPopScale));
    if (task_text) task_text->text = data;
}

void Tutorial::Next(int key) {
    if (key != index) return;
    index = key + 1;
    UpdateTask();
}

void Tutorial::BotEliminated() {
    botsEliminated += 1;
    eliminations_ += 1;
    if (botStage == 0 && botsEliminated >= kFirstWaveEnd) {
        if (index == 1) {
            index = 2;
            UpdateTask();
        }
        botStage = 1;
        if (bots) bots->SpawnBots(0);
    }
    if (botStage == 1 && botsEliminated >= kSecondWaveEnd) {
        if (index == 3) {
            index = 4;
            UpdateTask();
        }
        botStage = 2;
        if (bots) bots->SpawnBots(1);
    }
    if (botStage == 2 && botsEliminated >= kLastWaveEnd) CompleteTutorial();
    Report();
}

void Tutorial::CompleteTutorial() {
    if (completed_) return;
    completed_ = true;
    if (player) player->Freeze();
    if (completeUI) completeUI->SetActive(true);
    StartRoutine(CompleteTimer());
    Report();
}

Routine Tutorial::CompleteTimer() {
    co_await wait(kCompleteDelay);
    SceneManager::LoadScene(kCompleteScene);
}

void Tutorial::PassTutorial() { SceneManager::LoadScene(kPassScene); }

// Only on a change, so the headless summary tells how far a run got at no cost a frame.
void Tutorial::Report() const {
    RunSummary::Set("tutorial.objective", index);
    RunSummary::Set("tutorial.eliminated", eliminations_);
    RunSummary::Set("tutorial.complete", completed_);
}

}  // namespace hf
