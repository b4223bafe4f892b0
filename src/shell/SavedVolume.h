#pragma once

namespace engine {
class Engine;
}

namespace shell {

// Sets the listener volume to the saved "Volume" (1 when absent) and returns it. A saved value
// that is neither 0 nor 1 is logged and stored as 1, so the switch never sticks between the
// two. Run at start-up, before any scene makes a sound, and by the switch when it is created.
float ApplySavedVolume(engine::Engine& engine);

}  // namespace shell
