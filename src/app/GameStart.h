#pragma once

#include <ostream>

namespace engine {
class Engine;
}

namespace app {

struct GameHooks;
struct Options;

// Registers the components, installs the hooks, runs the game's start hook, reads the rosters
// and loads the start scene. False (after saying why on `err`) when the game cannot start.
bool StartGame(engine::Engine& engine, const Options& options, GameHooks& hooks, std::ostream& err);

}  // namespace app
