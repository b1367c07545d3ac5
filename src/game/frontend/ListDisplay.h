#pragma once
// One row of a ranked list: "3. Name" and a score.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Text;

class ListDisplay : public Component {
public:
    Ref<Text> name_text, score_text;
    int32_t score = 0;

    void UpdateText(int number, const std::string& name, int score_);
};

}  // namespace hf
