#pragma once
// One row of the scoreboard window: name, kills, deaths and the latency column, which reads
// "BOT" for a computer participant.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class Text;

class ScoreboardElement : public Component {
public:
    static constexpr const char* kBotPing = "BOT";

    Ref<Text> username;
    Ref<Text> k;
    Ref<Text> d;
    Ref<Text> ping;
    bool isBot = false;

    // Labels that are not wired are skipped.
    void UpdateElements(const std::string& name, int kill, int death, int ping_, bool bot);
};

}  // namespace hf
