#pragma once
// A scene owns its objects and runs their per-frame phases for the engine's frame loop.
//
// Destruction is deferred: Destroy marks the target and the end of the frame (or the frame in
// which a delay runs out) performs it, so no object is freed while a loop or a callback may
// still hold it. Services keep per-scene state in extensions (the physics world, the nav mesh).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"

namespace hf {

// Per-scene state of a service, created on first use and destroyed after the scene's objects.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Builds a fresh copy of the template at the given world placement under `parent`.
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Builds it at the parent's origin (or the world origin) keeping the template's own placement.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    // Destroys the object (with its children) or component at the end of the frame, or at the
    // end of the first frame at least `delay` game seconds later.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

    // Active objects only. A name with '/' is a path from a root object.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (c->destroyed_) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (c->destroyed_) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }

    std::vector<GameObject*> GetRootGameObjects() const;
    std::vector<Transform*>& rootTransforms() { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    RoutineScheduler& routines() { return routines_; }

    // While a build is open, Awake and OnEnable of new components wait for EndBuild, so a
    // builder can wire references in any order. Builds nest.
    void BeginBuild() { ++building_; }
    void EndBuild();
    bool building() const { return building_ > 0; }

    template <class T>
    T& extension() {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* findExtension() const {
        auto it = extensions_.find(std::type_index(typeid(T)));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Pause: from the next frame on, the engine runs no fixed step, routine or animation for
    // the scene and does not advance game time; Start, Update and LateUpdate reach only the
    // objects that run while paused (GameObject::SetRunsWhilePaused). A frame is paused or
    // not as a whole: the state is taken when the frame begins, so a resume asked for in a
    // paused frame takes effect with the next one, and the game sees no partial frame.
    void SetPaused(bool on) { paused_ = on; }
    bool paused() const { return paused_; }
    // Whether the current frame runs paused (the state taken when it began).
    bool pausedFrame() const { return pausedFrame_; }

    // Frame phases, driven by the engine in this order within a frame.
    void FixedUpdate();
    void RunStarts();
    void Update();
    void LateUpdate();
    // Performs due delayed destructions and all pending ones.
    void ProcessDestroys();
    // Destroys every object now (used when the scene is unloaded).
    void DestroyAll();

private:
    friend class GameObject;
    friend class Component;

    struct DelayedDestroy {
        ObjectId target;
        double at;
    };

    GameObject& Build(const Prefab& prefab, Transform* parent, const std::function<void(GameObject&)>& place);
    void Register(Component& c);
    void MarkDestroyed(GameObject& object);
    void FlushDestroyed();
    // Keeps the component in exactly the phase lists its state asks for.
    void Relist(Component& c);
    // Takes the destroyed ones of `doomed` off every frame list at once.
    void Unlist(const std::vector<Component*>& doomed);
    void SetListed(Component& c, uint8_t bit, std::vector<Component*>& list, bool want);
    template <class F>
    void RunPhase(std::vector<Component*>& list, F&& call);
    friend class Engine;
    // The engine takes the pause state at the start of each frame.
    void BeginFrame() { pausedFrame_ = paused_; }

    static constexpr uint8_t kListedStart = 1;
    static constexpr uint8_t kListedFixed = 2;
    static constexpr uint8_t kListedUpdate = 4;
    static constexpr uint8_t kListedLate = 8;

    std::string name_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;  // creation order, Transforms excluded
    // Live components waiting for Start, and started ones that use each phase; creation order.
    std::vector<Component*> pendingStart_;
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> builtDuringBuild_;
    std::vector<ObjectId> pendingDestroy_;
    std::vector<DelayedDestroy> delayed_;
    RoutineScheduler routines_;
    int building_ = 0;
    bool paused_ = false;
    bool pausedFrame_ = false;
};

}  // namespace hf
