#pragma once
// The match HUD: clock, kill/death counter, team scores, killed-by banner, kill feed and
// streaks while the match runs, and the end of the match (result banner, results screen).
// The HUD decides nothing about the match; the controller, the player and the bots call in.
//
// Every frame, in this order: P released leaves for the menu; a killed-by request (unless the
// match is lost) shows the banner for `reviveTime`; the count-up clock advances by the frame
// time.
//
// End of the match: a result (WinGame, LoseGame, LoseGameNoFreeze) sets the result flags,
// freezes play (after LoseGameNoFreeze only the bots: the player's death already stopped the
// hero), shows the banner and starts the end routine. From the result on nothing damages,
// scores or counts a kill (resultDeclared), so what the result event and the results screen
// tell stays true. After `endDelay` seconds (one more after
// LoseGameNoFreeze) FinalizeGame hides the arena, stops the clock, fills the results screen,
// has the rewards paid and puts the played hero on the podium. The end sequence runs once per
// match: a later result only changes the flags.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

namespace hf {

class Player;
class EnemyManager;
class Text;
class Animator;
class AutoShoot;
class Image;
class MenuManager;
class RewardsManager;
class Podium;

class UI : public Component {
public:
    // Shared match state: the result flags (exactly one set once a result is declared) and the
    // killed-by banner request the player's death leaves for the HUD's next frame.
    static inline bool win = false;
    static inline bool lose = false;
    // From the declared result to the end of the scene play is over: nothing damages, scores
    // or counts a kill any more, so the result stays what was declared.
    static bool resultDeclared() { return win || lose; }
    static inline std::string killedBy;
    static inline bool drawRevive = false;

    Player* player = nullptr;
    EnemyManager* enemyManager = nullptr;
    // Match end and results screen.
    static constexpr float kMenuDelay = 0.5f;  // seconds from the menu button to the scene load
    static constexpr const char* kRewardScene = "reward";
    static constexpr const char* kReplayScene = "lobby_demo";
    static constexpr const char* kMenuScene = "Menu";
    MenuManager* menuManager = nullptr;
    RewardsManager* rewardsManager = nullptr;
    AutoShoot* autoShoot = nullptr;
    float endDelay = 3.0f;  // seconds between the result banner and the results screen
    Ref<GameObject> win_result;
    Ref<GameObject> lose_result;
    Ref<GameObject> winFlag;
    Ref<GameObject> loseFlag;
    Ref<GameObject> playerObject;
    Ref<Text> player_kills_text;
    Ref<Text> player_death_text;
    Ref<Text> coin_text;
    Ref<Text> gem_text;
    Ref<Text> cup_text;
    Ref<Text> streak_text;
    std::vector<Ref<GameObject>> medals;
    Podium* podium = nullptr;
    // The results screen's own animation; the end of the match sets the same bools on it.
    Ref<Animator> resultsAnim;
    int player_kills = 0;
    int player_deaths = 0;
    Ref<Text> kd_text;
    Ref<Text> demolition_text;
    // The demolition counter's panel with its caption, hidden until the mode sends a count.
    Ref<GameObject> demolitionPanel;
    Ref<Text> tdmRed;
    Ref<Text> tdmBlue;
    Ref<Text> objectiveText;
    Ref<GameObject> tdmPanel;
    Ref<Text> timer_text;

    // ---- in-play HUD: clock, name, killed-by banner, kill feed and kill streaks ----
    // Streak window: an elimination within this many seconds of the previous one extends it.
    static constexpr float kStreakWindow = 3.5f;
    // Where the P key leaves to.
    static constexpr const char* kLeaveScene = "menu";

    Ref<Text> username_text;
    Ref<Text> killedBy_text;
    // The killer's name after a death no bot caused (a fall off the map, fall damage), which
    // leaves `killedBy` empty.
    std::string noKillerText = "A fall";
    // The HUD's animation: bool "revive" shows the killed-by banner; the end of the match sets
    // its bools "result", "final" and "menu".
    Ref<Animator> anim;
    float reviveTime = 4.0f;  // seconds the killed-by banner stays
    // Kill feed: one entry (carrying an EliminatedText) at a time, created at `eliminatePos`
    // under `eliminateParent`, each for `eliminatedTime` seconds; later names wait in `names`.
    Prefab eliminateTemplate;
    Ref<GameObject> eliminateParent;
    Ref<Transform> eliminatePos;
    float eliminatedTime = 1.5f;
    std::vector<std::string> names;
    // Streak banner: `sequel_text` over `sequelRenderer` showing sequel_backs[streak - 2]
    // (four backgrounds, for 2 to 5 kills); `doubleKillAnim` plays "effect_" then "effect".
    Ref<Text> sequel_text;
    std::vector<SpriteRef> sequel_backs;
    Ref<Image> sequelRenderer;
    Ref<Animator> doubleKillAnim;
    // States "base", "medusa" and "leo" of the ultimate panel.
    Ref<Animator> ultiPanelAnim;
    // Given-damage popups (carrying a GivenDamageEffect), re-parented under `HUD`.
    Prefab damageEffectTemplate;
    Ref<GameObject> HUD;

    // "M:SS" for a count of seconds (both parts truncated): 9.5 reads 0:09, 600 reads 10:00.
    static std::string ClockText(double seconds);

    // The player's damage eliminated the bot `name`: the kill feed entry and the kill streak.
    void NewEliminate(const std::string& name);
    // Shows the banner of the current streak length (2 to 5; the sixth wraps back to 2).
    void CheckKillSequel();
    void ShowKillSequel(const std::string& sequel);
    // Shows the first queued name as the kill feed entry and starts its timer.
    void SpawnEliminate();
    // The entry's time is up: removes it and shows the next queued name, if any.
    void CheckEliminate();
    // A popup "-damage" at the world origin, parented under `HUD`.
    void NewHitEffect(int damage);
    void PlayUltiAnim(const std::string& anim_name);

    void Update() override;

    int killSequel() const { return killSequel_; }
    bool activeEliminate() const { return activeEliminate_; }
    double totalTime() const { return totalTime_; }
    // The kill feed entry on screen, empty when none.
    GameObject* spawnedEliminate() const { return spawned_.Get(); }

private:
    Routine BannerTimer();
    Routine SequelWindow();
    Routine EliminateTimer();

    // Seconds since the HUD started; double so a long match still reads whole seconds exactly.
    double totalTime_ = 0.0;
    int killSequel_ = 0;
    bool activeEliminate_ = false;
    Ref<GameObject> spawned_;
    RoutineHandle bannerRoutine_;
    RoutineHandle sequelRoutine_;
    RoutineHandle eliminateRoutine_;

public:

    // "kills/deaths", e.g. 3/1.
    void UpdateKD();

    // Shows the team deathmatch panel with the target score and both team scores.
    void ActivateTdm();
    // Both team scores in decimal.
    void UpdateTdmScores();
    void UpdateDemolitionScores(int score);
    // Stops the match clock and blanks its label (a single space).
    void ClearTimer();
    void WinGame();
    void LoseGame();
    // As LoseGame, but only the bots are frozen (the player's death already ended its play).
    void LoseGameNoFreeze();
    // Stops the player (controls and input), every bot and auto-shoot where they stand.
    void FreezeBots();
    // No killed-by banner any more; the banner and mark of the result; "result" on `anim`.
    void EndGame();
    // The results screen, once the end routine has waited; see the top of this file.
    void FinalizeGame();
    // Called back by the rewards: the four numbers in decimal.
    void ShowRewards(int coinPrize, int gemPrize, int cupPrize, int streak);
    // Hides every medal and shows medals[player_rate] (an index outside the list shows none).
    void UpdateMedals(int player_rate);
    // Results screen buttons: "reward", "lobby_demo", and "Menu" half a second after "menu"
    // is set on `anim`.
    void GoReward();
    void ReplayGame();
    void GoMenu();
    // Scene binding: freezes the player and every bot, closes the pause menu, frees the cursor.
    void LockGame();

    bool endStarted() const { return endStarted_; }
    bool finalized() const { return finalized_; }

    // True while the count-up match clock runs; ClearTimer stops it for the match.
    bool timerActive() const { return timer_active_; }

    // Clears the result flags of the previous match and starts the clock.
    void Start() override;

private:
    // Sets a match-end bool on the HUD's and the results screen's animations, where declared.
    void SetEndBool(const char* name, bool value);
    Routine EndTimer(float seconds);
    Routine MenuTimer();
    void StartEnd(float seconds);

    bool timer_active_ = true;
    bool endStarted_ = false;
    bool finalized_ = false;
    RoutineHandle endRoutine_;
    RoutineHandle menuRoutine_;
};

}  // namespace hf
