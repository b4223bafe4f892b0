#pragma once

#include <cstdint>

#include "engine/WorldRegistry.h"

namespace engine {

class GameObject;
class World;

// Index + generation into a world's object table; {0, 0} is null.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Weak reference to a scene object: reads as empty once the object has been destroyed
// (destruction happens at the end of the frame in which Destroy was requested). It resolves in
// the world of the object it was made from, so it needs no engine, and reads as empty once
// that world is gone too.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT: implicit on purpose, like a pointer
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    World* world() const { return FindWorld(world_); }  // nullptr: none, or gone
    friend bool operator==(ObjectRef a, ObjectRef b) {
        return a.world_ == b.world_ && a.id_ == b.id_;
    }

private:
    ObjectId id_;
    WorldKey world_;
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
