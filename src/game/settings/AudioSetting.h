#pragma once
// The sound switch's effect: the object carrying the scene's audio listener is active exactly
// while "sound" reads 1 (with no listener active nothing is heard). Read before the first
// frame; the sound switch calls Load again when it is flipped, so it also acts at once. The
// mixer's Master group is muted while "sound" is off, so sounds without a position are silent too.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hf {

class AudioSetting : public Component {
public:
    Ref<GameObject> audioListenerObject;
    bool active = false;

    void Start() override { Load(); }
    void Load();
    void UpdateSettings();
};

}  // namespace hf
