#pragma once

namespace app {
struct GameHooks;
}

namespace bot {

// Fills the application's bot hooks with one autoplayer for the life of the process.
void Install(app::GameHooks& hooks);

}  // namespace bot
