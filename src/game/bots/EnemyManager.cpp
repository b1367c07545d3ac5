/*
 * Fills a match with bots and then passes match-wide commands to them. The mode flags decide how
 * many bots come and whether they form two sides or fight free-for-all; each bot then gets a spawn
 * point and a random template. The spawned bots are gathered in one list, which a second pass
 * walks to hand over shared references and difficulty values before loading their stats.
 * Difficulty therefore has to be applied before spawning, and bots are started only after it.
 */
#include "game/bots/EnemyManager.h"

#include "game/player/Player.h"

#include <algorithm>
#include <limits>

#include "game/bots/BotActivity.h"
#include "game/bots/BotBehaviour.h"
#include "game/bots/Enemy.h"
#include "game/bots/EnemyTunnel.h"
#include "game/match/IdPool.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace hf {

// The flags are tested in order, so TDM wins if several are set. Besides returning the count, this
// sets enableTeams, which SpawnEnemies reads right afterwards. With no mode set it returns -1 and
// leaves enableTeams as it was.
int EnemyManager::CalculateBotCount() {
    if (TDM) {
        enableTeams = true;
        return preferedBotCount;
    }
    if (train) {
        enableTeams = true;
        return kTrainBots;
    }
    if (demolition || deathmatch) {
        enableTeams = false;
        return preferedBotCount;
    }
    return -1;
}

// Only stores the values. Bots receive them in LoadEnemies and LoadEnemyIndex, so a call made
// after spawning does not change the bots already in play.
void EnemyManager::ApplyDifficulty(BotDifficulty::Level level, const BotDifficulty::Values& values) {
    difficulty = level;
    skill = values;
    spreadMultiplier = values.spreadMultiplier;
    damageMultiplier = values.damageMultiplier;
    delayMultiplier = values.delayMultiplier;
    checkDelay = values.checkDelay;
    rotSpeed = values.rotSpeed;
}

void EnemyManager::SpawnEnemies() {
    enemies.clear();
    redEnemies.clear();
    blueEnemies.clear();
    // The name lists and the activity figures hold only this match's bots.
    IdPool::ClearPools();
    BotActivity::Reset();
    botCount = CalculateBotCount();
    // The lists were emptied above, so after this return the calls that loop over enemies do
    // nothing.
    if (botCount < 0) {
        Log::Error("No Active Gamemodes!!");
        return;
    }
    if (deathmatch && player) {
        player->spawnPoints = respawnPoints;
        player->teamPlay = false;
    }
    if (enableTeams) {
        // The player fills one blue place, so blue gets one bot fewer and the sides come out
        // equal. With botCount 7, red is 4 and blue is 3 bots plus the player; 8 gives the same
        // split, because (8 + 1) / 2 is also 4.
        const int red = (botCount + 1) / 2;
        blueEnemies.push_back(playerObject);
        SpawnTeam(red_spawn, red, true);
        // Lets the blue side draw templates the red side has already used.
        used_indexes.clear();
        SpawnTeam(blue_spawn, red - 1, false);
    } else {
        // In free-for-all, redEnemies holds every combatant, the player included, and blueEnemies
        // stays empty.
        redEnemies.push_back(playerObject);
        SpawnFreeForAll(botCount);
    }
    LoadEnemies();
}

void EnemyManager::SpawnTeam(std::vector<Ref<Transform>>& points, int count, bool red) {
    std::vector<Vector3> drawn;
    for (int i = 0; i < count; ++i) {
        Vector3 at;
        // A failed draw ends the spawning of this side, while a failed template below costs only
        // that one bot.
        if (!DrawOrReuse(points, 0, drawn, i, at)) return;
        GameObject* root = nullptr;
        Enemy* enemy = SpawnBot(at, root);
        if (!enemy) continue;
        (red ? redEnemies : blueEnemies).push_back(root);
        enemies.push_back(enemy);
        enemy->UpdateTeam(red, !red, false);
    }
}

void EnemyManager::SpawnFreeForAll(int count) {
    std::vector<Vector3> drawn;
    for (int i = 0; i < count; ++i) {
        Vector3 at;
        // The last point of the list is kept free.
        if (!DrawOrReuse(spawnPoints, 1, drawn, i, at)) return;
        GameObject* root = nullptr;
        Enemy* enemy = SpawnBot(at, root);
        if (!enemy) continue;
        enemies.push_back(enemy);
        // A bot without a root on its behaviour still joins enemies and plays, but is absent from
        // redEnemies.
        if (enemy->bot && enemy->bot->parent) {
            redEnemies.push_back(enemy->bot->parent);
        } else {
            Log::Error("EnemyManager: bot template has no root set on its behaviour");
        }
        enemy->UpdateTeam(false, false, true);
    }
}

// Takes a random point out of the list, so it cannot be drawn twice. The last `reserve` entries
// are never candidates: with 6 points and reserve 1, the index is 0 to 4. A point that no longer
// exists is removed too, but the draw fails.
bool EnemyManager::DrawPoint(std::vector<Ref<Transform>>& points, int reserve, Vector3& out) {
    const int usable = static_cast<int>(points.size()) - reserve;
    if (usable < 1) {
        Log::Error("EnemyManager: more bots than spawn points; spawning fewer");
        return false;
    }
    const int index = Random::Range(0, usable);
    Transform* point = points[static_cast<size_t>(index)].Get();
    points.erase(points.begin() + index);
    if (!point) {
        Log::Error("EnemyManager: a spawn point is gone");
        return false;
    }
    out = point->position();
    return true;
}

// Picks the point whose nearest already drawn neighbour is farthest away. With bots at 0 and 30 on
// a line and free points at 10 and 18, the gaps are 10 and 12, so 18 is taken. The first draw has
// nothing to keep away from and is random.
bool EnemyManager::DrawApart(std::vector<Ref<Transform>>& points, int reserve, const std::vector<Vector3>& drawn,
                             Vector3& out) {
    if (drawn.empty()) return DrawPoint(points, reserve, out);
    const int usable = static_cast<int>(points.size()) - reserve;
    int best = -1;
    // Below any real distance, so a point lying exactly on a drawn one (gap 0) can still be chosen
    // when nothing better is left.
    float bestGap = -1.0f;
    for (int i = 0; i < usable; ++i) {
        const Transform* point = points[static_cast<size_t>(i)].Get();
        if (!point) continue;
        float gap = std::numeric_limits<float>::max();
        for (const Vector3& d : drawn) gap = std::min(gap, Vec3::Distance(point->position(), d));
        if (gap > bestGap) {
            best = i;
            bestGap = gap;
        }
    }
    if (best < 0) return DrawPoint(points, reserve, out);  // only broken points left: says so
    out = points[static_cast<size_t>(best)]->position();
    points.erase(points.begin() + best);
    return true;
}

// Uses fresh points while there are any, spread apart in demolition and random otherwise, then
// repeats the drawn positions in order. With 4 usable points and 6 bots, bots 4 and 5 stand where
// bots 0 and 1 were placed.
bool EnemyManager::DrawOrReuse(std::vector<Ref<Transform>>& points, int reserve, std::vector<Vector3>& drawn,
                               int index, Vector3& out) {
    if (static_cast<int>(points.size()) - reserve >= 1) {
        if (!(demolition ? DrawApart(points, reserve, drawn, out) : DrawPoint(points, reserve, out))) return false;
        drawn.push_back(out);
        return true;
    }
    if (drawn.empty()) return DrawPoint(points, reserve, out);  // no point at all: says so
    // Every successful draw adds one position, so index equals the size only for the first bot
    // without a fresh point, and the message appears once per call of the spawn loop.
    if (index == static_cast<int>(drawn.size())) {
        Log::Info("EnemyManager: " + std::to_string(drawn.size()) + " spawn points for more bots; they are used again in turn");
    }
    out = drawn[static_cast<size_t>(index) % drawn.size()];
    return true;
}

// Makes repeated heroes rarer without ruling them out. The second draw is not recorded, and with
// more bots than templates repeats are unavoidable. The list must not be empty; SpawnBot checks
// that first.
int EnemyManager::ChooseTemplate() {
    const int count = static_cast<int>(botTemplates.size());
    const int a = Random::Range(0, count);
    if (std::find(used_indexes.begin(), used_indexes.end(), a) != used_indexes.end()) {
        // One more draw, kept whatever it is.
        return Random::Range(0, count);
    }
    used_indexes.push_back(a);
    return a;
}

// root is written only on success, so callers must test the returned pointer before using it.
Enemy* EnemyManager::SpawnBot(const Vector3& point, GameObject*& root) {
    if (botTemplates.empty()) {
        Log::Error("EnemyManager: no bot templates");
        return nullptr;
    }
    const Prefab& prefab = botTemplates[static_cast<size_t>(ChooseTemplate())];
    if (!prefab) {
        Log::Error("EnemyManager: a bot template is empty");
        return nullptr;
    }
    GameObject& made = Instantiate(prefab, point, Quat::identity);
    auto* tunnel = made.GetComponent<EnemyTunnel>();
    if (!tunnel || !tunnel->enemy) {
        Log::Error("EnemyManager: bot template " + prefab.name + " has no EnemyTunnel with an Enemy");
        // The instance already exists in the scene at this point, so it is switched off rather
        // than left standing without a controller.
        made.SetActive(false);
        return nullptr;
    }
    root = &made;
    return tunnel->enemy;
}

void EnemyManager::LoadEnemies() {
    for (Enemy* enemy : enemies) {
        enemy->scoreboard = scoreboard;
        enemy->enemyManager = this;
        enemy->damageEffectManager = damageEffectManager;
        enemy->tdm = TDM;
        enemy->train = train;
        enemy->demolition = demolition;
        enemy->deathmatch = deathmatch;
        if (train) enemy->trainManager = trainManager;
        enemy->dmController = dmController;
        // The template's hero number selects the stat record, so the order of database has to
        // match the botIndex values set in the templates.
        const int index = enemy->botIndex;
        if (index >= 0 && index < static_cast<int>(database.size())) {
            enemy->database = database[static_cast<size_t>(index)];
        } else {
            enemy->database = nullptr;  // LoadEnemy reports it and plays on a default record
        }
        enemy->player = player;
        enemy->playerObject = playerObject;
        if (enemy->bot) {
            enemy->bot->mapPoints = mapPoints;
            enemy->bot->checkDelay = checkDelay;
            enemy->bot->rotSpeed = rotSpeed;
            enemy->bot->reactionTime = skill.reactionTime;
            enemy->bot->aimError = skill.aimError;
            enemy->bot->aimSettle = skill.aimSettle;
            enemy->bot->strafe = skill.strafe;
            enemy->bot->retreatHp = skill.retreatHp;
            enemy->bot->objective = zone;
            enemy->bot->objectiveHalfSize = zoneHalfSize;
        }
    }
    // Stats are loaded in a separate pass, once every bot has its database, mode flags and
    // references.
    LoadEnemyIndex();
}

void EnemyManager::LoadEnemyIndex() {
    for (Enemy* enemy : enemies) {
        enemy->LoadEnemy(spreadMultiplier, damageMultiplier, delayMultiplier);
        BotActivity::Joined();
    }
}

void EnemyManager::StartBots() {
    for (Enemy* enemy : enemies) enemy->StartBot();
}

void EnemyManager::CheckMedusaUlti() {
    for (Enemy* enemy : enemies) {
        if (enemy) enemy->CheckMedusaUlti();
    }
}

// Acts on the behaviour half only; a bot that is dead at this moment will not return when its
// respawn delay ends.
void EnemyManager::FreezeEnemies() {
    for (Enemy* enemy : enemies) {
        if (enemy->bot) enemy->bot->Freeze();
    }
}

// The pointers stay in enemies afterwards; the list is emptied by the next SpawnEnemies.
void EnemyManager::DestroyAllEnemies() {
    for (Enemy* enemy : enemies) enemy->FinalDestroy();
}

}  // namespace hf
