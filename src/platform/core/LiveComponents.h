#pragma once
// A scene's live components of one kind, for a service that visits them every frame without
// scanning the whole scene. The component adds itself in OnEnable and removes itself in
// OnDisable (also when its object is deactivated or destroyed), so the list holds exactly the
// enabled components of active objects. It stays in creation order, the order a scan of the
// scene would give. Adding or removing costs a search of the list; visiting costs nothing extra.
//
// A loop whose callbacks may enable or disable components takes a Snapshot first; components
// in it stay valid for the frame because destruction waits for the end of the frame.
#include <algorithm>
#include <vector>

#include "platform/core/Scene.h"

namespace hf {

template <class T>
class LiveComponents final : public SceneExtension {
public:
    static LiveComponents& Of(Scene& scene) { return scene.extension<LiveComponents<T>>(); }
    // Null when no component of the kind was ever enabled in the scene.
    static const LiveComponents* Find(const Scene& scene) { return scene.findExtension<LiveComponents<T>>(); }

    void Add(T& c) {
        auto at = std::lower_bound(items_.begin(), items_.end(), &c, Earlier);
        if (at == items_.end() || *at != &c) items_.insert(at, &c);
    }
    void Remove(T& c) {
        auto at = std::lower_bound(items_.begin(), items_.end(), &c, Earlier);
        if (at != items_.end() && *at == &c) items_.erase(at);
    }
    const std::vector<T*>& items() const { return items_; }
    // Copies the list into `out`, reusing its storage.
    void Snapshot(std::vector<T*>& out) const { out.assign(items_.begin(), items_.end()); }

private:
    static bool Earlier(const T* a, const T* b) { return a->creationOrder() < b->creationOrder(); }
    std::vector<T*> items_;
};

}  // namespace hf
