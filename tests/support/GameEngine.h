#pragma once
// The game in-process on the build's assets: its components registered, its start-up run and
// its rosters read, as the binary does before its first scene.

#include <memory>

#include "engine/Engine.h"

namespace support {

// A failure when the rosters do not load. The game's state is the engine's own, so several may
// live side by side.
std::unique_ptr<engine::Engine> StartGame(engine::EngineConfig config,
                                          engine::EngineBackends backends = {});

}  // namespace support
