#pragma once
// An orbit of the menu stage: while the shared `rotate` flag is set, the object turns about
// the world x axis through (player.x, own y, player.z) at `speed` degrees a second, and
// `cameraObject` eases toward a point above and behind it. Nothing in the game sets `rotate`
// yet; the component clears it when it starts.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class MenuCam : public Component {
public:
    static inline bool rotate = false;

    Ref<Transform> player;
    Ref<GameObject> cameraObject;
    Ref<GameObject> hero;
    float speed = 10.0f;

    void Start() override { rotate = false; }
    void Update() override;
};

}  // namespace hf
