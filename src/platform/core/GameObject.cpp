/*
 * Owns an object's components and carries changes of its active state down the hierarchy.
 * SetActive compares the state before and after the change, and ApplyActiveState then wakes
 * components, refreshes their live state and recurses into children. Attach brings a late
 * component to the same state.
 */
#include "platform/core/GameObject.h"

#include <string>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hf {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    // The Transform bypasses Attach, so it is marked awake here and is never registered with the
    // scene.
    t->awoken_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go first, newest first, while the object they point at still exists.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::kLayerCount) {
        Log::Error("GameObject '" + name_ + "': layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_->children()) child->gameObject().SetLayerRecursively(layer);
}

// One inactive ancestor is enough to make the whole branch below it inactive.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

bool GameObject::runsWhilePaused() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (t->gameObject().runsWhilePaused_) return true;
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes. Under an inactive parent both states are false, so
    // switching the flag calls nothing.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    HierarchyActiveChanged(was);
}

void GameObject::HierarchyActiveChanged(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now != wasActive) ApplyActiveState(now);
}

void GameObject::ApplyActiveState(bool nowActive) {
    // Waking comes first because RefreshLive keeps a component that is not awake from going live.
    if (nowActive && !scene_->building()) AwakeComponents();
    for (auto& c : components_) {
        c->RefreshLive();
        // Deactivating the object ends its routines for good; reactivating it does not resume
        // them.
        if (!nowActive) scene_->routines().StopOwnedBy(c->id());
    }
    // Children whose own flag is off were inactive before and stay so.
    for (Transform* child : std::vector<Transform*>(transform_->children())) {
        if (child->gameObject().activeSelf_) child->gameObject().ApplyActiveState(nowActive);
    }
}

void GameObject::AwakeComponents() {
    // Goes by index and rereads the size because Awake may add components, and the vector's growth
    // would invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_ && !c->destroyRequested()) {
            // Set before the call so that a nested pass cannot wake the component twice.
            c->awoken_ = true;
            c->Awake();
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    if (destroyRequested()) c.MarkDestroyRequested();
    // A component added to an inactive object stays asleep here; ApplyActiveState wakes it when
    // the object becomes active.
    if (scene_->building() || !activeInHierarchy() || destroyRequested()) return;
    c.awoken_ = true;
    c.Awake();
    c.RefreshLive();
}

}  // namespace hf
