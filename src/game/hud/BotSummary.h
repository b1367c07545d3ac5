#pragma once
// A bot figure of the results pose: one head and one body per hero, of which SetSkin shows the
// pair of a hero, and a "win" pose parameter on its animator. The summary player drives it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Animator;

class BotSummary : public Component {
public:
    Ref<Animator> anim;  // bool parameter "win"
    bool win = false;
    bool active = true;
    std::vector<Ref<GameObject>> heads;
    std::vector<Ref<GameObject>> bodies;
    int current_index = 0;

    // While `active`: hides every head and body and shows those of `index` (an index outside
    // the lists logs an error and shows none).
    void SetSkin(int index);
    // "win" on `anim` = `win`.
    void UpdateAnimator();
};

}  // namespace hf
