/*
 * Builds an engine with the game set up on it. Static services are cleared first, then components
 * are registered, the start-up hook runs and the rosters load.
 */
#include "support/GameEngine.h"

#include "app/GameComponents.h"
#include "banter/PhrasePlayer.h"
#include "state/SoundPlayer.h"
#include "support/SceneFiles.h"

namespace support {

std::unique_ptr<engine::Engine> StartGame(engine::EngineConfig config,
                                          engine::EngineBackends backends) {
    // These statics outlive an engine and would otherwise still refer to the previous one's
    // objects.
    GameStats::SoundPlayer::sounds = {};
    banter::PhrasePlayer::_instance = {};
    config.assets = EGGCHUTE_BUILD_ASSETS;
    auto engine = std::make_unique<engine::Engine>(config, std::move(backends));
    RegisterGameComponents(engine->registry());
    OnGameStart(*engine);
    LoadRosters(*engine);
    return engine;
}

}  // namespace support
