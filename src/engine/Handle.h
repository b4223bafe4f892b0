#pragma once

#include <cstdint>

namespace engine {

class GameObject;

// Index + generation into the engine's object table; {0, 0} is null.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Weak reference to a scene object: reads as empty once the object has been destroyed
// (destruction happens at the end of the frame in which Destroy was requested).
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT: implicit on purpose, like a pointer
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    friend bool operator==(ObjectRef a, ObjectRef b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

// Weak reference to a component; components live exactly as long as their object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: implicit on purpose
    T* get() const { return owner_.get() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectRef owner() const { return owner_; }

private:
    ObjectRef owner_;
    T* ptr_ = nullptr;
};

}  // namespace engine
