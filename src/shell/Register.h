/*
 * Declares the one call that adds the shell's components to a registry.
 */
#pragma once

namespace engine {
class Registry;
}

namespace shell {

void Register(engine::Registry& registry);

}  // namespace shell
