/*
 * Drives the count as a chain: FindPlayer counts one player and starts SearchTimer, which calls
 * FindPlayer again after its wait, until the full count starts LoadTimer instead.
 */
#include "game/frontend/Lobby.h"

#include "game/audio/GameSounds.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf {

void Lobby::Start() {
    // The last sprite of the list is never drawn.
    if (backgroundImage && images.size() > 1) {
        // With four sprites this draws index 0, 1 or 2; a single sprite is not applied at all.
        backgroundImage->sprite = images[static_cast<size_t>(Random::Range(0, static_cast<int>(images.size()) - 1))];
    }
    if (fill) fill->fillAmount = 0.0f;
    finded = 0;
    if (fakeLobby) FindPlayer();
    Input::SetCursorVisible(false);
}

void Lobby::FindPlayer() {
    ++finded;
    GameSounds::PlayerFound();
    // The casts keep the fraction: 3 of 10 gives 0.3, where integer division would give 0 until
    // the tenth.
    if (fill) fill->fillAmount = static_cast<float>(finded) / static_cast<float>(kPlayers);
    // Found first, then the total: "7/10" reads as seven of ten.
    if (counter) counter->text = std::to_string(finded) + "/" + std::to_string(kPlayers);
    if (finded == kPlayers) {
        if (anim) anim->SetBool("finded", true);
        StartRoutine(LoadTimer());
        return;
    }
    // Drawn before the routine starts, because SearchTimer takes its wait from this field.
    timer = Random::Range(kShortestStep, kLongestStep);
    StartRoutine(SearchTimer());
}

Routine Lobby::SearchTimer() {
    co_await wait(timer);
    FindPlayer();
}

Routine Lobby::LoadTimer() {
    co_await wait(kLoadDelay);
    SceneManager::LoadScene(sceneName);
}

}  // namespace hf
