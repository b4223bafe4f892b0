/*
 * Forwards each call to the engine held by reference and keeps no state of its own. The bodies
 * need the full Engine type, which the header only declares.
 */
#include "engine/Services.h"

#include "engine/Engine.h"

namespace engine {

// Being const here doesn't make the service const: the engine is held by a non-const reference.
Registry& Services::registry() const {
    return engine_.registry();
}
World& Services::world() const {
    return engine_.world();
}
Assets& Services::assets() const {
    return engine_.assets();
}
Time& Services::time() const {
    return engine_.time();
}
Input& Services::input() const {
    return engine_.input();
}
Log& Services::log() const {
    return engine_.log();
}
Random& Services::random() const {
    return engine_.random();
}
Store& Services::store() const {
    return engine_.store();
}
Platform& Services::platform() const {
    return engine_.platform();
}
Physics2D& Services::physics() const {
    return engine_.physics();
}
Audio& Services::audio() const {
    return engine_.audio();
}
MoviePlayer& Services::movie() const {
    return engine_.movie();
}
RenderBackend& Services::renderer() const {
    return engine_.renderer();
}
// Asked of the engine on each call, so callers shouldn't keep the result across a resize.
int Services::screenWidth() const {
    return engine_.screenWidth();
}
int Services::screenHeight() const {
    return engine_.screenHeight();
}
// Private, because game code goes through the state<T>() template.
StateSlots& Services::states() const {
    return engine_.states();
}

void Services::PrepareScene(std::string_view name) const {
    engine_.PrepareScene(name);
}

}  // namespace engine
