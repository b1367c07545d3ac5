#pragma once
// Identity of engine objects (game objects and components) and handles that cannot dangle.
//
// Every object gets a slot in one registry with a generation number. A `Ref<T>` stores the
// slot and generation, so once its target has been destroyed (at the end of the frame in
// which Destroy was called) the handle reads as empty instead of pointing at freed memory.
// Main thread only.
#include <cstdint>
#include <type_traits>

namespace hf {

struct ObjectId {
    uint32_t index = 0;  // 0 is never used: a default id is null
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // True once Destroy has been called; the object still exists until the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    static Object* Resolve(ObjectId id);
    // Number of objects alive right now (leak checks in tests).
    static int LiveCount();

protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    friend class Scene;
    ObjectId id_;
    bool destroyRequested_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId id_;
};

}  // namespace hf
