#pragma once

namespace engine {
class Registry;
}

namespace classic {

// The device game's components.
void Register(engine::Registry& registry);

}  // namespace classic
