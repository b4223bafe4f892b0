/*
 * Keeps the run's record in the engine's state slot, resets it for a new run and writes its
 * resumable part to the store.
 */
#include "state/Stats.h"

#include "engine/Engine.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/Time.h"

namespace GameStats {

Stats& Stats::Of(const engine::Services& engine) {
    return engine.state<Stats>();
}

Stats& Stats::Of(engine::Engine& engine) {
    return Of(engine.services());
}

// The mode, pause flag and wolf pose keep their values. The engine's time scale is reset along
// with gameSpeed because the two must agree.
void Stats::Zero(const engine::Services& engine) {
    Stats& stats = Of(engine);
    stats.isControlsOn = true;
    stats.scores = 0;
    stats.fouls = 0;
    stats.gameSpeed = 1.0f;
    stats.dayRun = 0;
    engine.time().SetTimeScale(1.0f);
}

void SavePoint(const Stats& stats, engine::Store& store) {
    if (stats.dayRun != 0) {
        return;  // the run of the day leaves the normal game's run where it was
    }
    store.SetInts({{Keys::Scores, stats.scores},
                   {Keys::Fouls, stats.fouls},
                   {Keys::GameMode, stats.isGameModeA ? 0 : 1}});
}

void SavePoint(const engine::Services& engine) {
    SavePoint(Stats::Of(engine), engine.store());
}

}  // namespace GameStats
