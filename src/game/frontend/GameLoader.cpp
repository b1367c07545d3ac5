/*
 * Fills the labels for the chosen mode, then loads a scene in the background, at once or after a
 * random wait. Load reads mode_index immediately, while gameScene is read only when LoadGame runs.
 * LoadGame stores the running operation, which Update polls to fill the bar.
 */
#include "game/frontend/GameLoader.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {
namespace {
// An unset label is skipped silently; an index outside the list is logged and leaves the label's
// text as it was.
void Show(const Ref<Text>& label, const std::vector<std::string>& list, int index) {
    if (!label) return;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        Log::Error("GameLoader has no text for mode " + std::to_string(index));
        return;
    }
    label->text = list[static_cast<size_t>(index)];
}
}  // namespace

void GameLoader::Load() {
    Show(mode_text, modes, mode_index);
    Show(players_text, playerCounts, mode_index);
    Show(map_text, maps, mode_index);
    if (!loadTimer) {
        LoadGame();
        return;
    }
    time_ = Random::Range(loadTimes.x, loadTimes.y);
    StartRoutine(LoadTimer());
}

Routine GameLoader::LoadTimer() {
    co_await wait(time_);
    LoadGame();
}

void GameLoader::LoadGame() {
    Log::Info(gameScene);
    loadingOperation_ = SceneManager::LoadSceneAsync(PlayableScene(gameScene, fallbackScene));
}

void GameLoader::Update() {
    // The bar stays empty through the random wait, because no operation exists until LoadGame
    // stores one.
    if (loadBar) loadBar->fillAmount = loadingOperation_ ? loadingOperation_->progress() : 0.0f;
}

// The fallback is returned without a check of its own, so it must name a registered scene.
std::string GameLoader::PlayableScene(const std::string& wanted, const std::string& fallback) {
    if (SceneManager::Exists(wanted)) return wanted;
    Log::Warning("Scene '" + wanted + "' is not built yet: loading '" + fallback + "' instead");
    return fallback;
}

}  // namespace hf
