/*
 * Writes one participant's figures into the row's labels, with Show passing over any label that is
 * null.
 */
#include "game/hud/ScoreboardElement.h"

#include "platform/ui/Text.h"

namespace hf {

namespace {
void Show(const Ref<Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
}  // namespace

void ScoreboardElement::UpdateElements(const std::string& name, int kill, int death, int ping_, bool bot) {
    isBot = bot;
    Show(username, name);
    Show(k, std::to_string(kill));
    Show(d, std::to_string(death));
    // With `bot` set, the number in ping_ is ignored.
    Show(ping, bot ? kBotPing : std::to_string(ping_));
}

}  // namespace hf
