#pragma once
// Builds the match's bot roster: how many bots, which side, which spawn point and which hero
// template, the target lists the bots aim from, and each bot's match context and stat record.
// Afterwards the single place that starts, freezes and removes every bot.
//
// Call order: the match controller writes `controller`, the mode flags and (deathmatch)
// `dmController`, then SpawnEnemies() once; the opening sequence calls StartBots().
//
// Team modes spawn R = (n + 1) / 2 red bots and R - 1 blue bots (the player makes the blue side
// as large as the red one); free-for-all modes spawn n bots and never use the last point of
// `spawnPoints`. Every draw removes its point. A list that runs out of points is a scene error:
// it is logged and the side gets fewer bots.
#include <vector>

#include "game/bots/BotDifficulty.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace hf {

class Enemy;
class BotDatabase;
class MapPoints;
class GameController;
class DeathMatchController;
class Player;
class UI;
class BotBulletPool;
class ComboManager;
class Scoreboard;
class DamageEffectManager;
class Train;
class Transform;

class EnemyManager : public Component {
public:
    std::vector<Prefab> botTemplates;  // one per hero; each root carries an EnemyTunnel
    std::vector<Ref<Transform>> spawnPoints;  // free-for-all modes
    std::vector<Ref<Transform>> red_spawn;
    std::vector<Ref<Transform>> blue_spawn;
    std::vector<Ref<Transform>> respawnPoints;  // the player's, in deathmatch
    std::vector<int> used_indexes;
    std::vector<Enemy*> enemies;  // the roster, in spawn order
    // Target list of blue and free-for-all bots: the red bots, or in free-for-all modes the
    // player object first, then every bot.
    std::vector<Ref<GameObject>> redEnemies;
    // Target list of red bots: the player object first, then the blue bots.
    std::vector<Ref<GameObject>> blueEnemies;
    Player* player = nullptr;
    // The hero as bots see it: the object they aim at, shoot at and turn on (the scene gives
    // the hero's moving body, not its root, which stays at the spawn point).
    Ref<GameObject> playerObject;
    ComboManager* comboManager = nullptr;
    Scoreboard* scoreboard = nullptr;
    DamageEffectManager* damageEffectManager = nullptr;
    Train* trainManager = nullptr;
    // The capture zone (its centre) and half its width and depth, in the zone mode.
    Transform* zone = nullptr;
    Vector2 zoneHalfSize{0.0f};
    UI* userInterface = nullptr;
    MapPoints* mapPoints = nullptr;
    GameController* controller = nullptr;
    DeathMatchController* dmController = nullptr;
    bool TDM = false;
    bool train = false;
    bool demolition = false;
    bool deathmatch = false;
    bool enableTeams = false;
    BotBulletPool* redPool = nullptr;
    BotBulletPool* bluePool = nullptr;
    std::vector<BotDatabase*> database;  // indexed by a bot's botIndex
    int preferedBotCount = 10;
    int botCount = 0;
    float spreadMultiplier = 1.0f;
    float damageMultiplier = 1.0f;
    float delayMultiplier = 1.0f;
    float checkDelay = 0.5f;
    float rotSpeed = 5.0f;
    // The skill level every bot of the match plays at; its values reach each bot at load.
    BotDifficulty::Level difficulty = BotDifficulty::Normal;
    BotDifficulty::Values skill;

    // Bots of the payload mode, whatever preferedBotCount says.
    static constexpr int kTrainBots = 7;

    // Builds the whole roster (idle bots), then LoadEnemies(). "No Active Gamemodes!!" (error)
    // when no mode flag is set.
    void SpawnEnemies();
    // Sets the level, the three multipliers, checkDelay, rotSpeed and the bots' fight values.
    void ApplyDifficulty(BotDifficulty::Level level, const BotDifficulty::Values& values);
    // The bot count for the mode, or -1 when none is set; writes enableTeams.
    int CalculateBotCount();
    void LoadEnemies();
    void LoadEnemyIndex();
    void StartBots();
    // The petrifying strike of the player's ultimate, offered to every bot in roster order.
    void CheckMedusaUlti();
    // Dead bots are frozen too.
    void FreezeEnemies();
    void DestroyAllEnemies();

private:
    void SpawnTeam(std::vector<Ref<Transform>>& points, int count, bool red);
    void SpawnFreeForAll(int count);
    // Instantiates a chosen template at `point`; null (logged) when it has no Enemy to reach.
    Enemy* SpawnBot(const Vector3& point, GameObject*& root);
    int ChooseTemplate();
    // Draws a point index in [0, count - reserve) and removes it; false (logged) when none is left.
    bool DrawPoint(std::vector<Ref<Transform>>& points, int reserve, Vector3& out);
    // Demolition: the first point at random, then each time the usable point farthest from
    // every point drawn so far, so one-life bots start apart instead of in one another's sights.
    bool DrawApart(std::vector<Ref<Transform>>& points, int reserve, const std::vector<Vector3>& drawn, Vector3& out);
    // Draws a point while the list lasts; once it is used up, the points drawn so far are
    // used again in the order they were drawn, so a map holds more bots than it has spawns.
    bool DrawOrReuse(std::vector<Ref<Transform>>& points, int reserve, std::vector<Vector3>& drawn, int index,
                     Vector3& out);
};

}  // namespace hf
