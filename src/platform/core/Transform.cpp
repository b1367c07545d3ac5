/*
 * Keeps a tree of placements: the local position, rotation and scale are what is stored, and world
 * values are derived from them on demand. Local setters write a value and invalidate the subtree;
 * the next query recomputes the cached matrix or rotation, pulling in the parent's first. World
 * setters convert their argument into the parent's space and then go through the local setters.
 * Reparenting and sibling moves edit the ordered lists held by a parent or, for roots, by the
 * scene.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hf {

Transform::~Transform() = default;

// Recurses even into nodes that are already dirty, because version_ must grow on each change,
// whether or not the caches were read in between.
void Transform::Invalidate() {
    dirty_ = true;
    rotationDirty_ = true;
    ++version_;
    for (Transform* c : children_) c->Invalidate();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Invalidate();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5,0,0), local (1,0,0) lands at (7,0,0).
        Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4x4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

// Composed from rotations alone rather than extracted from the matrix, so scale cannot distort it.
// A root needs no cache, since its local rotation is its world rotation.
Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (rotationDirty_) {
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        rotationDirty_ = false;
    }
    return worldRotation_;
}

// Multiplies scales per axis and ignores rotation, so it is only approximate when a rotated child
// sits under a non-uniformly scaled parent.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for the local rotation.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    // With w = 0 the matrix's translation column drops out; TransformPoint passes 1 to keep it.
    return Vector3(localToWorldMatrix() * Vector4(local, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 0.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 d = worldTarget - position();
    // A target at this position gives no direction to face, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    const Quaternion q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: 180 degrees about Y around (1,0,0) takes (3,0,0) to
    // (-1,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::Translate(const Vector3& delta, Space space) {
    // Self takes the direction from the object's axes but ignores scale, so delta is in world
    // units either way.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walking up from the new parent also catches an object being parented to itself; a cycle
    // would make the upward walks endless.
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) {
            Log::Error("Transform: cannot parent '" + gameObject().name() + "' under its own descendant");
            return;
        }
    }
    if (newParent && &newParent->scene() != &scene()) {
        Log::Error("Transform: cannot parent '" + gameObject().name() + "' to an object of another scene");
        return;
    }
    // World values and the active state must be read before parent_ changes, since they are
    // derived through it.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();

    // SiblingList depends on parent_, so this is the old list here and the new one after the
    // assignment below.
    std::vector<Transform*>& oldList = SiblingList();
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = newParent;
    SiblingList().push_back(this);

    if (worldPositionStays) {
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        // Divides out the parent's scale: world 6 under a parent of 2 becomes local 3. An axis
        // where the parent's scale is 0 keeps the world value instead of dividing by zero. The
        // setters that follow do the invalidating.
        localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        // The local values are unchanged, but the cached world ones still reflect the old parent.
        Invalidate();
    }
    gameObject().HierarchyActiveChanged(wasActive);
}

std::vector<Transform*>& Transform::SiblingList() const {
    return parent_ ? parent_->children_ : scene().rootTransforms();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Consumes one path segment per pass, comparing only direct children, so a bare name does not
// reach a grandchild. The first match in sibling order is taken without backtracking: for "a/b", a
// second "a" is not tried if the first has no "b". An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// Counts the transform as a child of itself, and accepts ancestors at any depth.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& list = SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after removal, so the index refers to the list without this object: in [A,B,C],
    // moving A to 1 gives [B,A,C], and to 9 gives [B,C,A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace hf
