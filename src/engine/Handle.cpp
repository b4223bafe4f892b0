#include "engine/Handle.h"

#include "engine/Engine.h"

namespace engine {

ObjectRef::ObjectRef(const GameObject* object) : id_(object ? object->id() : ObjectId{}) {}

GameObject* ObjectRef::get() const {
    if (id_.index == 0 || !Engine::exists()) {
        return nullptr;
    }
    return Engine::Get().world().Get(id_);
}

}  // namespace engine
