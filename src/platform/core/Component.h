#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle, in the order the engine calls it:
//   Awake      once, when the component exists and its object is first active in the hierarchy
//              (while a scene or prefab is being built: after the whole build is done)
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first Update, only while enabled and active
//   FixedUpdate / Update / LateUpdate    each fixed step / frame, while enabled and active
//   OnTriggerEnter/Stay/Exit, OnCollisionEnter/Stay/Exit   from the physics step
//   OnDisable  each time it stops being enabled or active
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace hf {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;
struct Prefab;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, its object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return live_; }
    // Grows with every component made in the process: sorting by it gives creation order.
    uint64_t creationOrder() const { return creationOrder_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Timed routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    // Cancels whatever `slot` still runs, then starts `routine` into it.
    void RestartRoutine(RoutineHandle& slot, Routine routine);
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Conveniences that act on this component's scene.
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;
    void Destroy(GameObject& object, float delay = 0.0f) const;
    void Destroy(Component& component, float delay = 0.0f) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The empty phase methods tell the scene that this component does not use the phase, so it
    // is not called there again: an override must not call them (they would drop it).
    virtual void Update() { skippedPhases_ |= kSkipUpdate; }
    virtual void LateUpdate() { skippedPhases_ |= kSkipLateUpdate; }
    virtual void FixedUpdate() { skippedPhases_ |= kSkipFixedUpdate; }
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;

    // Calls OnEnable / OnDisable when the live state changes.
    void RefreshLive();

    static constexpr uint8_t kSkipFixedUpdate = 1;
    static constexpr uint8_t kSkipUpdate = 2;
    static constexpr uint8_t kSkipLateUpdate = 4;

    GameObject* gameObject_ = nullptr;
    uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;  // OnDestroy has run
    bool registered_ = false;  // in its scene's component list (Transforms are not)
    uint8_t skippedPhases_ = 0;  // phases whose empty base method ran
    uint8_t listed_ = 0;         // the scene's phase lists that hold it (Scene::Relist)
};

}  // namespace hf
