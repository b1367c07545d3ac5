/*
 * Carries participant names from bot registration to the scoreboard: Start fills the reserve and
 * starts a timer, and when it ends SetScoreboard passes on both side lists.
 */
#include "game/match/IdPool.h"

#include "game/hud/Scoreboard.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

void IdPool::ClearPools() {
    red_pool.clear();
    blue_pool.clear();
}

void IdPool::Awake() { playerName = PlayerPrefs::GetString(prefs::name); }

void IdPool::Start() {
    pool.insert(pool.end(), names.begin(), names.end());
    StartRoutine(ScoreboardTimer());
}

Routine IdPool::ScoreboardTimer() {
    co_await wait(kScoreboardDelay);
    SetScoreboard();
}

void IdPool::SetScoreboard() {
    if (scoreboard) {
        for (const std::string& name : red_pool) scoreboard->Add(name, Scoreboard::kRedTeam);
        for (const std::string& name : blue_pool) scoreboard->Add(name, Scoreboard::kBlueTeam);
    }
    // Raised even without a scoreboard.
    Scoreboard::active = true;
}

std::string IdPool::GetRandomName() {
    if (pool.empty()) return {};
    // The empty check above matters here: the index must lie in 0 to size - 1. The erase below
    // keeps an entry from being drawn twice.
    const auto index = static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())));
    std::string name = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    return name;
}

}  // namespace hf
