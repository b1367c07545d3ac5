#pragma once
// The hero's ultimate: its charge, the radial fill on the HUD, the hero-specific effect and its
// end. A match starts with the ultimate charged. Damage the player's bullets deal fills it
// (Fill, once a frame with the integer damage of the last hit) while it is neither ready nor
// active; it is ready once the charge exceeds `totalFill` strictly. Use() while ready starts the
// effect of `heroIndex` and drains `usagePerSec` a second; below 1 the ultimate ends (Cut), as
// it does at the player's death. Cut always adds 1, so a full charge held at death is ready
// again at once.
//
// Effects: 0 a burst that takes the gun from auto-shoot for kBurstPause seconds; 1 "medusa",
// the petrifying strike on every hostile bot near the player; 2 "leo", running boost, unlimited
// ammunition and `Player.leoExtraDamage` on every bullet; 3 poisonous bullets carrying
// `Player.plaguePoison`. Any other index spends the charge and does nothing.
//
// The hero loader writes heroIndex, totalFill and usagePerSec before Start; the weapon manager
// writes `anim` (the held gun's animator, states "ulti" and "base", bool "ulti"). The HUD's
// ultimate panel and the bot spawner are reached through the player's HUD. Main thread only.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Image;
class Animator;
class Player;
class AutoShoot;

class UltiManager : public Component {
public:
    static constexpr float kBurstPause = 0.6f;  // seconds without auto-fire of the hero-0 burst
    static constexpr int kMedusa = 1;
    static constexpr int kLeo = 2;
    static constexpr int kPlague = 3;

    // Ultimates used since the match started (the headless summary reports it).
    static inline int usedCount = 0;

    int heroIndex = 0;
    float totalFill = 100.0f;
    float usagePerSec = 10.0f;
    float fill = 0.0f;
    bool ready = false;
    bool active = false;
    Ref<Image> ultiImage;
    Color ready_color{1.0f, 0.82f, 0.2f, 1.0f};
    Color notReady_color{0.55f, 0.75f, 1.0f, 0.85f};
    Player* player = nullptr;
    Ref<Animator> anim;
    AutoShoot* autoShoot = nullptr;

    void Start() override;
    void Update() override;

    void Use();
    void UseUlti();
    void Fill(int fillRate);
    void Cut();
    void UltiReady();
    void UpdateUI();
    void StopUltiMode();
    void StartShooting();
    void ResetPlayerWeapon();
    void CheckUlti();

    bool activateAuto() const { return activateAuto_; }
    float shootTime() const { return shootTime_; }

private:
    Routine BurstPause();
    void PlayGun(const char* state);
    void PlayPanel(const char* state);
    void Tint(const Color& color);

    bool activateAuto_ = false;
    float shootTime_ = 0.0f;
    RoutineHandle burstRoutine_;
};

}  // namespace hf
