#pragma once
// The text of one kill feed entry: the eliminated participant's name followed directly by the
// entry's sentence. The HUD creates the entry from its template, fills it once and removes it
// when the entry's time is up.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hf {

class Text;

class EliminatedText : public Component {
public:
    Ref<Text> text;
    std::string name;
    // Follows the name without a separator; carries its own leading blank if one is wanted.
    std::string sentence;

    void UpdateText(const std::string& n);
};

}  // namespace hf
