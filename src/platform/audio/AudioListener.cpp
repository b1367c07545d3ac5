/*
 * Keeps a list per scene in which enabling moves a listener to the end, and finds the one that
 * hears by walking back from that end.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/Scene.h"

namespace hf {
namespace {

// Listeners of a scene in the order they were enabled; the last live one hears.
struct ListenerStack final : SceneExtension {
    std::vector<Ref<AudioListener>> listeners;
};

}  // namespace

AudioListener* AudioListener::Current(Scene& scene) {
    auto* stack = scene.findExtension<ListenerStack>();
    if (!stack) return nullptr;
    for (auto it = stack->listeners.rbegin(); it != stack->listeners.rend(); ++it) {
        AudioListener* l = it->Get();
        // An inactive entry is passed over, so the listener enabled before it takes over.
        if (l && l->isActiveAndEnabled()) return l;
    }
    return nullptr;
}

void AudioListener::OnEnable() {
    auto& list = scene().extension<ListenerStack>().listeners;
    // Removing itself first keeps one entry per listener, and dead references go in the same pass.
    std::erase_if(list, [this](const Ref<AudioListener>& r) { return !r || r.Get() == this; });
    list.emplace_back(this);
}

void AudioListener::OnDisable() {
    auto& list = scene().extension<ListenerStack>().listeners;
    std::erase_if(list, [this](const Ref<AudioListener>& r) { return !r || r.Get() == this; });
}

}  // namespace hf
