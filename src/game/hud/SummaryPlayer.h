#pragma once
// The player's figure of the results pose: on start it wears the stored "hero" (one head and one
// body per hero), and UpdateAnimator poses it and every bot figure of `bots` as winners or
// losers through their "win" parameters. `win` is set by scene bindings, not by the match.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Animator;
class BotSummary;

class SummaryPlayer : public Component {
public:
    Ref<Animator> anim;  // bool parameter "win"
    bool win = false;
    bool active = true;
    std::vector<Ref<GameObject>> heads;
    std::vector<Ref<GameObject>> bodies;
    int current_index = 0;
    std::vector<BotSummary*> bots;

    // Before the first frame: SetSkin with the stored "hero".
    void Start() override;
    // While `active`: shows only the head and body of `index` and remembers it in current_index.
    void SetSkin(int index);
    // "win" on `anim` = `win`; each bot figure takes `win` and poses the same way.
    void UpdateAnimator();
};

}  // namespace hf
