/*
 * Declares registration with a forward-declared Registry, which a reference parameter permits.
 */
#pragma once

namespace engine {
class Registry;
}

namespace localization {

void Register(engine::Registry& registry);

}  // namespace localization
