/*
 * Declares the one call that registers the field's components.
 */
#pragma once

namespace engine {
class Registry;
}

namespace field {

void Register(engine::Registry& registry);

}  // namespace field
