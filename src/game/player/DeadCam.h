#pragma once
// The death camera: active only while the player is dead; eases toward `target` + `offset` and
// faces the target. With `enableDynamicObjects` it registers with the player (in Awake) so the
// listed objects are hidden while the death view is up.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class Player;

class DeadCam : public Component {
public:
    Ref<GameObject> target;
    float speed = 2.0f;  // per second
    Vector3 offset{0.0f, 8.0f, -6.0f};
    bool enableDynamicObjects = false;
    std::vector<Ref<GameObject>> dynamicObjects;
    Player* player = nullptr;

    void Awake() override;
    void Update() override;
    void HideDynamicObjects();
    void ShowDynamicObjects();

private:
    void SetDynamicObjects(bool on);
};

}  // namespace hf
