/*
 * Keeps kills and deaths for two sides in parallel lists and copies them into row widgets. Start
 * seeds the player, Add appends the others, and AddKill and AddDeath look a participant up by name
 * through Count. Update opens and closes the window and, while it is open, has UpdateScoreboard
 * fill both sides.
 */
#include "game/hud/Scoreboard.h"

#include <algorithm>

#include "game/hud/ScoreboardElement.h"
#include "game/match/IdPool.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace hf {

namespace {

// Adds 1 to the count of the first entry named `name`, if there is one.
void Count(const std::vector<std::string>& names, std::vector<int>& counts, const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return;
    const auto index = static_cast<size_t>(it - names.begin());
    if (index < counts.size()) counts[index] += 1;
}

void Fill(const std::vector<Ref<ScoreboardElement>>& rows, const std::vector<std::string>& names,
          const std::vector<int>& kills, const std::vector<int>& deaths) {
    // The shortest list bounds the loop, so five rows against three names fill rows 0 to 2.
    const size_t shown = std::min({rows.size(), names.size(), kills.size(), deaths.size()});
    for (size_t i = 0; i < shown; ++i) {
        if (rows[i]) rows[i]->UpdateElements(names[i], kills[i], deaths[i], Scoreboard::kRowPing, true);
    }
}

}  // namespace

void Scoreboard::Start() {
    // The flag is static and would carry over from an earlier match if it were not reset here.
    active = false;
    blue_names.push_back(IdPool::playerName);
    blue_kills.push_back(0);
    blue_deaths.push_back(0);
    ShowPanel(false);
}

void Scoreboard::Update() {
    if (Input::GetButtonDown("Scoreboard") && active) ShowPanel(true);
    // Hiding is not tied to `active`, so an open window closes even if the flag was cleared
    // meanwhile.
    if (Input::GetButtonUp("Scoreboard")) ShowPanel(false);
    // Refreshed on every frame it is open, so a kill made while Tab is held shows at once;
    // a closed window costs nothing.
    if (open_) UpdateScoreboard();
}

void Scoreboard::Add(const std::string& name, int team) {
    if (team == kBlueTeam) {
        // Name, kills and deaths grow together, since one index must mean the same participant in
        // all three.
        blue_names.push_back(name);
        blue_kills.push_back(0);
        blue_deaths.push_back(0);
    } else if (team == kRedTeam) {
        red_names.push_back(name);
        red_kills.push_back(0);
        red_deaths.push_back(0);
    }
}

void Scoreboard::AddKill(const std::string& name) {
    Count(red_names, red_kills, name);
    Count(blue_names, blue_kills, name);
}

void Scoreboard::AddDeath(const std::string& name) {
    Count(red_names, red_deaths, name);
    Count(blue_names, blue_deaths, name);
}

void Scoreboard::UpdateScoreboard() {
    Fill(red_elements, red_names, red_kills, red_deaths);
    Fill(blue_elements, blue_names, blue_kills, blue_deaths);
}

void Scoreboard::ShowPanel(bool show) {
    // Set before the null check, so open() follows the key even without a panel.
    open_ = show;
    if (!panel) return;
    panel->alpha = show ? 1.0f : 0.0f;
    panel->interactable = show;
}

}  // namespace hf
