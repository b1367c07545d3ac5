#pragma once
// The two-sided table of participants with their kills and deaths, and the window that shows
// it while Tab is held.
//
// Start: the player (IdPool::playerName, read by the pool in its Awake so it is the stored
// name here) is the first blue row; the table is not `active` and the window hidden. The
// pool adds every bot one second later and sets `active`. Eliminations count by name: a name
// found on both sides counts on both, a name on neither changes nothing.
//
// Every frame: Tab down (while `active`) shows the window and Tab up hides it; while it is
// open the rows follow the live counts on every frame. Rows are in registration
// order; rows past the participants keep what they showed, participants past the rows are
// counted but not shown. Every row reads "BOT" in its latency column, the player's included.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class CanvasGroup;
class ScoreboardElement;

class Scoreboard : public Component {
public:
    static constexpr int kRedTeam = 1;
    static constexpr int kBlueTeam = 2;
    // Latency passed to every row; rows of bots show "BOT" instead.
    static constexpr int kRowPing = 10;

    // The table is complete and may be shown.
    static inline bool active = false;

    Ref<CanvasGroup> panel;
    std::vector<Ref<ScoreboardElement>> red_elements;
    std::vector<Ref<ScoreboardElement>> blue_elements;

    // Parallel lists per side: a participant's index is fixed once added.
    std::vector<std::string> blue_names;
    std::vector<std::string> red_names;
    std::vector<int> red_kills;
    std::vector<int> red_deaths;
    std::vector<int> blue_kills;
    std::vector<int> blue_deaths;

    // Team kRedTeam or kBlueTeam; any other team adds nothing.
    void Add(const std::string& name, int team);
    void AddKill(const std::string& name);
    void AddDeath(const std::string& name);
    // Writes every row from the lists.
    void UpdateScoreboard();

    void Start() override;
    void Update() override;
    bool open() const { return open_; }

private:
    void ShowPanel(bool show);

    bool open_ = false;
};

}  // namespace hf
