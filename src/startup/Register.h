/*
 * Declares the one call that adds the start-up components to a registry.
 */
#pragma once

namespace engine {
class Registry;
}

namespace startup {

void Register(engine::Registry& registry);

}  // namespace startup
