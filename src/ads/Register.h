/*
 * Declares the ads registration entry point against a forward-declared registry.
 */
#pragma once

namespace engine {
class Registry;
}

namespace ads {

void Register(engine::Registry& registry);

}  // namespace ads
