/*
 * Copies the run record's fields into a JSON object keyed by field name; the result is a snapshot
 * that later changes to Stats do not touch.
 */
#include "state/StatsJson.h"

#include "state/Stats.h"

namespace GameStats {

nlohmann::json StatsToJson(engine::Engine& engine) {
    const Stats& stats = Stats::Of(engine);
    return {{"isGameModeA", stats.isGameModeA},
            {"isControlsOn", stats.isControlsOn},
            {"gameSpeed", stats.gameSpeed},
            {"scores", stats.scores},
            {"fouls", stats.fouls},
            {"isPaused", stats.isPaused},
            {"wolfPose", stats.wolfPose}};
}

}  // namespace GameStats
