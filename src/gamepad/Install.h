#pragma once

namespace app {
struct GameHooks;
}

namespace gamepad {

// Fills the application's pad hook with one pad mapping for the life of the process.
void Install(app::GameHooks& hooks);

}  // namespace gamepad
