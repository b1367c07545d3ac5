/*
 * Joins a stored name and a preset sentence into one label.
 */
#include "game/hud/EliminatedText.h"

#include "platform/ui/Text.h"

namespace hf {

void EliminatedText::UpdateText(const std::string& n) {
    name = n;
    if (text) text->text = name + sentence;
}

}  // namespace hf
