/*
 * Declares the single entry point that registers the banter components.
 */
#pragma once

namespace engine {
class Registry;
}

namespace banter {

void Register(engine::Registry& registry);

}  // namespace banter
