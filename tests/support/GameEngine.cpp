/*
 * Builds an engine on the build's assets and readies it for a first scene, which the caller loads.
 */
#include "support/GameEngine.h"

#include "app/GameComponents.h"
#include "support/SceneFiles.h"

namespace support {

std::unique_ptr<engine::Engine> StartGame(engine::EngineConfig config,
                                          engine::EngineBackends backends) {
    // Replaces any assets folder the caller's config named.
    config.assets = EGGCHUTE_BUILD_ASSETS;
    auto engine = std::make_unique<engine::Engine>(config, std::move(backends));
    RegisterGameComponents(engine->registry());
    OnGameStart(*engine);
    LoadRosters(*engine);
    return engine;
}

}  // namespace support
