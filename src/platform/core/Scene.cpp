#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hf {

namespace {
// Every component made in the process, counted: its creation order.
uint64_t gCreated = 0;

bool EarlierThan(const Component* c, uint64_t order) { return c->creationOrder() < order; }

// The first component of the list made at `order` or later.
size_t FirstFrom(const std::vector<Component*>& list, uint64_t order) {
    // The binary search relies on the list being sorted by creation order.
    return static_cast<size_t>(std::lower_bound(list.begin(), list.end(), order, EarlierThan) - list.begin());
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

// The order matters: OnDisable and OnDestroy callbacks run while routines and extensions still
// exist, and leftover routines end before the extensions go.
Scene::~Scene() {
    DestroyAll();
    routines_.StopAll();
    extensions_.clear();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    // The list holds pointers, so the returned reference stays valid when the list grows.
    objects_.push_back(std::move(obj));
    roots_.push_back(&ref.transform());
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

GameObject& Scene::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    return Build(prefab, parent, [&](GameObject& root) { root.transform().SetPositionAndRotation(position, rotation); });
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab, parent, [](GameObject&) {});
}

// Placement comes before the builder, so the builder sees the root where it will stand. A prefab
// without a builder still yields an object with its name and parent. In a nested build the
// returned object has not been awoken yet.
GameObject& Scene::Build(const Prefab& prefab, Transform* parent, const std::function<void(GameObject&)>& place) {
    BeginBuild();
    GameObject& root = CreateGameObject(prefab.name, parent);
    place(root);
    if (prefab.build) {
        prefab.build(root);
    } else {
        Log::Error("Prefab '" + prefab.name + "' has no builder");
    }
    EndBuild();
    return root;
}

// Only the outermost call does the work: at depth 2 it drops to 1 and returns, at depth 1 it
// reaches 0 and wakes the components. A call without an open build is ignored.
void Scene::EndBuild() {
    if (building_ == 0) return;
    if (--building_ > 0) return;
    // Awake and OnEnable for everything the build made, in creation order. Components added
    // by these callbacks are awoken at once because the build is closed now.
    std::vector<ObjectId> ids;
    ids.reserve(builtDuringBuild_.size());
    // Ids instead of pointers, because an Awake may destroy components later in the list. The list
    // is emptied before the callbacks, so a build they open starts with its own.
    for (Component* c : builtDuringBuild_) ids.push_back(c->id());
    builtDuringBuild_.clear();
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        if (!c || c->destroyed_ || c->destroyRequested()) continue;
        // Components of inactive objects are left unawoken here.
        if (!c->gameObject().activeInHierarchy()) continue;
        if (!c->awoken_) {
            // Set before the call, so code reached from Awake already sees the component as
            // awoken.
            c->awoken_ = true;
            c->Awake();
        }
        c->RefreshLive();
    }
}

// Orders start at 1 and only rise, so appending keeps components_ sorted. Transforms take a number
// too but stay unregistered, which makes Relist ignore them.
void Scene::Register(Component& c) {
    c.creationOrder_ = ++gCreated;
    if (dynamic_cast<Transform*>(&c) == nullptr) {
        components_.push_back(&c);
        c.registered_ = true;
    }
    if (building_ > 0) builtDuringBuild_.push_back(&c);
}

// The bit mirrors membership, so an unchanged wish costs no search. Insertion keeps the order: 5
// goes into 3, 7, 9 at index 1.
void Scene::SetListed(Component& c, uint8_t bit, std::vector<Component*>& list, bool want) {
    if (want == ((c.listed_ & bit) != 0)) return;
    const size_t at = FirstFrom(list, c.creationOrder_);
    if (want) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), &c);
        c.listed_ |= bit;
    } else {
        if (at < list.size() && list[at] == &c) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        c.listed_ &= static_cast<uint8_t>(~bit);
    }
}

void Scene::Unlist(const std::vector<Component*>& doomed) {
    if (doomed.empty()) return;
    const auto gone = [](const Component* c) { return c->destroyed_ && c->registered_; };
    for (auto* list : {&pendingStart_, &fixedUpdates_, &updates_, &lateUpdates_}) {
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    }
    for (Component* c : doomed) {
        if (c->registered_) c->listed_ = 0;
    }
}

// A live component is either waiting for Start or on the lists of the phases it does not skip,
// never both; one that is not live or is destroyed is on none.
void Scene::Relist(Component& c) {
    if (!c.registered_) return;
    const bool alive = c.live_ && !c.destroyed_;
    const bool running = alive && c.started_;
    SetListed(c, kListedStart, pendingStart_, alive && !c.started_);
    SetListed(c, kListedFixed, fixedUpdates_, running && !(c.skippedPhases_ & Component::kSkipFixedUpdate));
    SetListed(c, kListedUpdate, updates_, running && !(c.skippedPhases_ & Component::kSkipUpdate));
    SetListed(c, kListedLate, lateUpdates_, running && !(c.skippedPhases_ & Component::kSkipLateUpdate));
}

void Scene::Destroy(GameObject& object, float delay) {
    if (&object.scene() != this) {
        Log::Error("Scene '" + name_ + "': cannot destroy '" + object.name() + "' of another scene");
        return;
    }
    if (delay > 0.0f) {
        // Stored by id, since the target may be freed before its time comes. It is not marked
        // until then and keeps running.
        delayed_.push_back({object.id(), Time::timeAsDouble() + delay});
        return;
    }
    MarkDestroyed(object);
}

void Scene::Destroy(Component& component, float delay) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Cannot destroy the Transform of '" + component.gameObject().name() + "'; destroy the object");
        return;
    }
    if (delay > 0.0f) {
        delayed_.push_back({component.id(), Time::timeAsDouble() + delay});
        return;
    }
    // A second request adds nothing, and a component whose object is already marked goes with that
    // object.
    if (component.destroyRequested()) return;
    component.MarkDestroyRequested();
    pendingDestroy_.push_back(component.id());
}

// Marks the whole subtree at once, so RunPhase stops calling it while the objects stay allocated.
// Components get no queue entry of their own; FlushDestroyed finds them through their object.
void Scene::MarkDestroyed(GameObject& object) {
    if (object.destroyRequested()) return;
    object.MarkDestroyRequested();
    for (auto& c : object.components_) c->MarkDestroyRequested();
    pendingDestroy_.push_back(object.id());
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void Scene::ProcessDestroys() {
    if (!delayed_.empty()) {
        const double now = Time::timeAsDouble();
        std::vector<DelayedDestroy> due;
        // Entries not yet due move to the front and due ones to the back, both in request order.
        // With a due time of 2.0, a clock at 1.9999995 counts as due, because the tolerance lifts
        // it to 2.0000005.
        auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                           [now](const DelayedDestroy& d) { return d.at > now + 1e-6; });
        due.assign(split, delayed_.end());
        delayed_.erase(split, delayed_.end());
        for (const DelayedDestroy& d : due) {
            Object* o = Object::Resolve(d.target);
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                MarkDestroyed(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                Destroy(*c);
            }
        }
    }
    FlushDestroyed();
}

void Scene::FlushDestroyed() {
    // Callbacks may destroy more; repeat until quiet, with a bound against ping-pong.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        std::vector<ObjectId> batch;
        batch.swap(pendingDestroy_);

        std::vector<GameObject*> objects;
        std::vector<Component*> comps;
        std::unordered_set<Object*> seen;
        for (ObjectId id : batch) {
            Object* o = Object::Resolve(id);
            if (!o || !seen.insert(o).second) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                objects.push_back(go);
                for (auto& c : go->components_) {
                    if (seen.insert(c.get()).second) comps.push_back(c.get());
                }
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                comps.push_back(c);
            }
        }
        // All OnDisable first, then all OnDestroy, then free: every callback still sees
        // every other doomed object alive.
        // The doomed leave the frame lists in one pass per list at the end (even one that a
        // callback enabled again is about to be freed): one by one, a scene of n components
        // would cost n times n to unload.
        for (Component* c : comps) {
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
        }
        for (Component* c : comps) {
            routines_.StopOwnedBy(c->id());
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
        }
        Unlist(comps);
        std::unordered_set<const Component*> deadComps(comps.begin(), comps.end());
        components_.erase(std::remove_if(components_.begin(), components_.end(),
                                         [&](Component* c) { return deadComps.count(c) > 0; }),
                          components_.end());
        std::unordered_set<const GameObject*> deadObjects(objects.begin(), objects.end());
        // Components destroyed on their own leave their object.
        for (Component* c : comps) {
            GameObject& owner = c->gameObject();
            if (deadObjects.count(&owner)) continue;
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        for (GameObject* go : objects) {
            // A child attached to a doomed object by one of the callbacks dies next round.
            for (Transform* child : std::vector<Transform*>(go->transform().children_)) {
                if (deadObjects.count(&child->gameObject())) continue;
                child->parent_ = nullptr;
                child->Invalidate();  // now a root: its world placement is its local one
                roots_.push_back(child);
                MarkDestroyed(child->gameObject());
            }
            Transform& t = go->transform();
            if (t.parent() && !deadObjects.count(&t.parent()->gameObject())) {
                auto& siblings = t.parent()->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
            }
        }
        roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                    [&](Transform* t) { return deadObjects.count(&t->gameObject()) > 0; }),
                     roots_.end());
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&](const auto& p) { return deadObjects.count(p.get()) > 0; }),
                       objects_.end());
    }
    if (!pendingDestroy_.empty()) Log::Error("Scene '" + name_ + "': destruction did not settle");
}

// Delays no longer matter because everything goes now. Marking the roots reaches their children,
// and requests still queued after the last round are discarded.
void Scene::DestroyAll() {
    delayed_.clear();
    std::vector<Transform*> roots = roots_;
    for (Transform* t : roots) MarkDestroyed(t->gameObject());
    FlushDestroyed();
    pendingDestroy_.clear();
}

// A path splits at the first slash: "A/B/C" looks for "B/C" below each active root named "A",
// moving on to the next such root if one lacks it. A plain name searches objects at any depth, and
// the oldest match wins.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (Transform* t : roots_) {
            if (t->gameObject().name() != rootName || !t->gameObject().activeInHierarchy()) continue;
            Transform* found = t->Find(nameOrPath.substr(slash + 1));
            if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
        }
        return nullptr;
    }
    for (const auto& o : objects_) {
        if (o->name() == nameOrPath && !o->destroyRequested() && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->CompareTag(tag) && !o->destroyRequested() && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->CompareTag(tag) && !o->destroyRequested() && o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

// Unlike the searches above, this includes inactive roots and those marked for destruction.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_) out.push_back(&t->gameObject());
    return out;
}

template <class F>
void Scene::RunPhase(std::vector<Component*>& list, F&& call) {
    // Visits in creation order what was made before the phase began, each one only if it is
    // still listed when its turn comes: a component made during the phase waits for the next
    // frame, one enabled by an earlier one in the same phase runs in it. The list may change
    // under the walk, so after a call that changed it the walk finds its place again.
    // In a paused frame only what runs while paused is called; the rest keeps its place (a
    // pending Start stays pending).
    const uint64_t limit = gCreated;
    const bool paused = pausedFrame_;
    uint64_t last = 0;
    size_t i = 0;
    while (i < list.size()) {
        Component* c = list[i];
        // The list is sorted, so everything after this one is too new as well.
        if (c->creationOrder_ > limit) break;
        last = c->creationOrder_;
        // Marked components stay listed until the flush, so they are skipped here.
        if (!c->destroyRequested() && (!paused || c->gameObject().runsWhilePaused())) call(*c);
        if (i < list.size() && list[i] == c) {
            ++i;
        } else {
            // Say 5 is called in 3, 5, 8. If it leaves the list, the search for 6 lands on 8. If
            // the call enables 4, the list becomes 3, 4, 5, 8 and the search again lands on 8, so
            // 5 is not called twice and 4 waits for the next run of the phase.
            i = FirstFrom(list, last + 1);
        }
    }
}

void Scene::FixedUpdate() {
    RunPhase(fixedUpdates_, [this](Component& c) {
        c.FixedUpdate();
        // If the skip bit is set after the call, Relist takes the component off this list and
        // later steps no longer visit it.
        if (c.skippedPhases_ & Component::kSkipFixedUpdate) Relist(c);
    });
}

void Scene::RunStarts() {
    // A started component keeps its place in the pending list until the walk is over and leaves
    // it with every other started one in one pass: taken out one by one from the front, a first
    // frame of n components would cost n times n. Until then it is no longer listed there, so
    // nothing lists or unlists it twice.
    RunPhase(pendingStart_, [this](Component& c) {
        c.started_ = true;
        c.listed_ &= static_cast<uint8_t>(~kListedStart);
        Relist(c);
        c.Start();
    });
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const Component* c) { return !(c->listed_ & kListedStart); }),
                        pendingStart_.end());
}

void Scene::Update() {
    RunPhase(updates_, [this](Component& c) {
        c.Update();
        if (c.skippedPhases_ & Component::kSkipUpdate) Relist(c);
    });
}

void Scene::LateUpdate() {
    RunPhase(lateUpdates_, [this](Component& c) {
        c.LateUpdate();
        // The change to the list happens inside the walk, which RunPhase allows for by finding its
        // place again.
        if (c.skippedPhases_ & Component::kSkipLateUpdate) Relist(c);
    });
}

}  // namespace hf
