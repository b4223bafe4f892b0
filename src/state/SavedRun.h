#pragma once

namespace engine {
class Store;
}

namespace GameStats {

struct Stats;

// A run's misses and mode as saved, the misses held to 0..3 whatever the file says.
struct SavedRun {
    int fouls = 0;
    bool isGameModeA = true;
};

// The device's run: its level (0 = none, at most 4) with its misses and mode.
struct SavedClassicRun {
    int level = 0;
    SavedRun run;
};

// What the field's save points wrote ("Fouls", "GameMode").
SavedRun ReadFieldRun(const engine::Store& store);

// What the device saved. It keeps its misses and mode apart from the field's; a store from
// before that still resumes from the shared keys.
SavedClassicRun ReadClassicRun(const engine::Store& store);

// The device's save point: "Level" with the run's misses and mode from Stats, together.
void SaveClassicRun(const Stats& stats, engine::Store& store, int level);

}  // namespace GameStats
