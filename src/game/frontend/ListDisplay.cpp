/*
 * Writes rank, name and score into one row; score is kept even when the row has no labels.
 */
#include "game/frontend/ListDisplay.h"

#include "platform/ui/Text.h"

namespace hf {

void ListDisplay::UpdateText(int number, const std::string& name, int score_) {
    if (name_text) name_text->text = std::to_string(number) + ". " + name;
    score = score_;
    if (score_text) score_text->text = std::to_string(score);
}

}  // namespace hf
