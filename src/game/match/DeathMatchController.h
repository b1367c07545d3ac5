#pragma once
// The free-for-all countdown: one score per bot (registered by name as bots load) and one for
// the player, the player's score beside the best bot score, and the result when the time is
// up: a win when the player's score is at least the best bot score, else a loss.
//
// Every frame while running: the time played is added first, then the label shows what is
// left (2:59 after the first frame of a 180 s match), turns red under 11 s and the result is
// declared under 1 s. Scores only grow. Main thread only.
//
// Event log: "leader" each time the top of the table changes hands, that is when a bot or the
// player passes the score of the one leading (a tie keeps the leader): name, score and whether
// it is the player.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace hf {

class GameController;
class Text;
class Image;

class DeathMatchController : public Component {
public:
    GameController* gameController = nullptr;
    Ref<Text> timer;
    float totalTime = 180.0f;  // seconds
    std::vector<std::string> names;  // bot names in registration order
    std::vector<int> scores;         // parallel to names
    Ref<Text> playerText;
    Ref<Text> bestText;
    Ref<Image> timerImage;
    SpriteRef baseSprite;  // the player is behind the best bot
    SpriteRef bestSprite;  // the player leads or ties

    // A bot joins the table with score 0.
    void AddToList(const std::string& new_name);
    // One kill for the first bot registered under name_; an unknown name changes nothing.
    void AddKill(const std::string& name_);
    void AddPlayerKill();
    void UpdateScoreboard();
    void UpdateUI();
    void ChooseWinner();
    // Stops the countdown; the label turns white.
    void FinishTimer();

    void Start() override;
    void Update() override;

    int playerScore() const { return playerScore_; }
    int bestScore() const { return bestScore_; }
    float remainedTime() const { return remained_time_; }
    bool timerActive() const { return timer_active_; }
    // 1 + the number of bots with a higher score than the player.
    int PlayerPlace() const;

private:
    float remained_time_ = 0.0f;
    float currentTime_ = 0.0f;
    bool timer_active_ = false;
    bool changed_color_ = false;
    int playerScore_ = 0;
    int bestScore_ = 0;
    // The participant on top of the table: a bot's index, kPlayerLeads, or kNobodyLeads.
    static constexpr int kPlayerLeads = -1;
    static constexpr int kNobodyLeads = -2;
    void Passed(int who, int score);
    int leader_ = kNobodyLeads;
    int leaderScore_ = 0;
};

}  // namespace hf
