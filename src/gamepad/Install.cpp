/*
 * Hooks one PadControl into padInput; the lambda's shared copy keeps its focus and stick state
 * between calls.
 */
#include "gamepad/Install.h"

#include <memory>

#include "app/GameHooks.h"
#include "engine/Engine.h"
#include "gamepad/PadControl.h"

namespace gamepad {

void Install(app::GameHooks& hooks) {
    auto pad = std::make_shared<PadControl>();
    hooks.padInput = [pad](engine::InputEvents& events) {
        pad->Feed(engine::Engine::Get(), events);
    };
}

}  // namespace gamepad
