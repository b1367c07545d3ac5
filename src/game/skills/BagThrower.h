#pragma once
// Who throws the toxic bag, and when: it plays the throw animation ("throw" on `anim`, whose
// events the SkillAnimationHandler turns into showing and releasing the bag) while the bag is
// back in the hand.
//   The player: the input button "Skill" (E unless rebound) or the HUD's bag button (Use), while
//   alive.
//   A bot (`bot` set): while it fights a target closer than `throwRange`, once `cooldown`
//   seconds have passed since its bag came back; the hand is turned toward the target first.
// Each throw stamps the cloud with the thrower's side and name.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Animator;
class ToxicantBag;
class PoisonProp;
class BotBehaviour;

class BagThrower : public Component {
public:
    // Bags thrown since the match started, by the player and by bots (the headless summary
    // reports both). The player's thrower zeroes them when it starts.
    static inline int playerThrows = 0;
    static inline int botThrows = 0;

    Ref<Animator> anim;
    ToxicantBag* bag = nullptr;
    PoisonProp* cloud = nullptr;
    Ref<Transform> hand;
    // The player's thrower reads the keys; a bot's thrower watches its behaviour.
    bool player = false;
    BotBehaviour* bot = nullptr;
    float throwRange = 18.0f;
    float cooldown = 12.0f;

    void Start() override;
    void Update() override;
    // Throws if the bag is in the hand and no throw is under way; true when it threw.
    bool Use();
    bool ready() const;

private:
    void PlayerUpdate();
    void BotUpdate();
    void Stamp();

    bool throwing_ = false;
    float readyAt_ = 0.0f;
};

}  // namespace hf
