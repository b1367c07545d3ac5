#pragma once
// The ears of the scene, at its object's Transform (position and facing). Only one listener
// hears: the one enabled most recently among those enabled and active. With none, every sound
// still runs its course but nothing is heard, so deactivating the listener's object switches
// the game's sound off.
#include "platform/core/Component.h"

namespace hf {

class AudioListener final : public Component {
public:
    // The listener that hears `scene`, or null.
    static AudioListener* Current(Scene& scene);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hf
