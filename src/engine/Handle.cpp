#include "engine/Handle.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// Copied into every component that refers to another object: keep it as small as an id.
static_assert(sizeof(ObjectRef) <= 12);

ObjectRef::ObjectRef(const GameObject* object) {
    if (object && object->world()) {
        world_ = object->world()->key();
        id_ = object->id();
    }
}

GameObject* ObjectRef::get() const {
    World* world = FindWorld(world_);
    return world ? world->Get(id_) : nullptr;
}

}  // namespace engine
