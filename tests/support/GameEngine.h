#pragma once
// The game in-process on the build's assets: its components registered, its start-up run and
// its rosters read, as the binary does before its first scene.

#include <memory>

#include "engine/Engine.h"

namespace support {

// Clears what the game's static services kept of an engine before, so release that one first
// (there is one engine at a time). A failure when the rosters do not load.
std::unique_ptr<engine::Engine> StartGame(engine::EngineConfig config,
                                          engine::EngineBackends backends = {});

}  // namespace support
