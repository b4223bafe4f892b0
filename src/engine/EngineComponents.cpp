/*
 * Fills a registry with the render components, then the simulation ones.
 */
#include "engine/EngineComponents.h"
#include "engine/Backends.h"

namespace engine {

void RegisterEngineComponents(Registry& registry) {
    RegisterRenderComponents(registry);
    RegisterSimComponents(registry);
}

}  // namespace engine
