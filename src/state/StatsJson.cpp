/*
 * Copies the current Stats values into a JSON object; the list is written by hand, so a new field
 * has to be added here as well.
 */
#include "state/StatsJson.h"

#include "state/Stats.h"

namespace GameStats {

nlohmann::json StatsToJson() {
    return {{"isGameModeA", Stats::isGameModeA},
            {"isControlsOn", Stats::isControlsOn},
            {"gameSpeed", Stats::gameSpeed},
            {"scores", Stats::scores},
            {"fouls", Stats::fouls},
            {"isPaused", Stats::isPaused},
            {"wolfPose", Stats::wolfPose}};
}

}  // namespace GameStats
