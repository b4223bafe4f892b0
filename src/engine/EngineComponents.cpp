#include "engine/Backends.h"
#include "engine/Engine.h"

namespace engine {

void RegisterEngineComponents(Registry& registry) {
    RegisterRenderComponents(registry);
    RegisterSimComponents(registry);
}

}  // namespace engine
