#pragma once
// Reports the match in the headless run summary: mode ("tdm", "demolition", "deathmatch",
// "train" or "none"), result ("win", "lose" or "none"), the team scores and the player's kills
// and deaths. Refreshed every frame, so the summary holds the state at the end of the run.
#include "platform/core/Component.h"

namespace hf {

class GameController;
class UI;

class MatchSummary : public Component {
public:
    GameController* controller = nullptr;
    UI* ui = nullptr;

    void LateUpdate() override;
    void Report() const;
};

}  // namespace hf
