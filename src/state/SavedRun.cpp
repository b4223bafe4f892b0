/*
 * Converts between the store's integers and a run to resume, clamping on reading but not on
 * writing: a level saved as 9 comes back as 4.
 */
#include "state/SavedRun.h"

#include <algorithm>

#include "engine/Store.h"
#include "state/Stats.h"

namespace GameStats {
namespace {

constexpr int kMostFouls = 3;
constexpr int kLastLevel = 4;

SavedRun ReadRun(const engine::Store& store, const char* foulsKey, const char* modeKey) {
    // The mode is stored inverted: 0 or a missing key is mode A, any other number is not.
    return {std::clamp(store.GetInt(foulsKey, 0), 0, kMostFouls), store.GetInt(modeKey, 0) == 0};
}

}  // namespace

SavedRun ReadFieldRun(const engine::Store& store) {
    return ReadRun(store, Keys::Fouls, Keys::GameMode);
}

SavedClassicRun ReadClassicRun(const engine::Store& store) {
    // One key decides the source of both misses and mode, which holds because SaveClassicRun
    // writes the two together.
    const bool own = store.HasKey(Keys::ClassicFouls);
    return {std::clamp(store.GetInt(Keys::Level, 0), 0, kLastLevel),
            own ? ReadRun(store, Keys::ClassicFouls, Keys::ClassicGameMode)
                : ReadRun(store, Keys::Fouls, Keys::GameMode)};
}

void SaveClassicRun(const Stats& stats, engine::Store& store, int level) {
    store.SetInts({{Keys::Level, level},
                   {Keys::ClassicFouls, stats.fouls},
                   {Keys::ClassicGameMode, stats.isGameModeA ? 0 : 1}});
}

}  // namespace GameStats
