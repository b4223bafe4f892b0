/*
 * Declares the animation registration entry point against a forward-declared registry.
 */
#pragma once

namespace engine {
class Registry;
}

namespace animation {

void Register(engine::Registry& registry);

}  // namespace animation
