/*
 * Keeps the daily run's day, best and streak in the store. BeginDay writes them when a new day
 * starts, while StandingOn only reads and judges them against today.
 */
#include "state/DayRun.h"

#include <chrono>

#include "engine/Store.h"
#include "state/Stats.h"

namespace GameStats {

int TodayUtc() {
    // Seconds rather than std::chrono::days, which the browser build's library lacks.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    constexpr long long kDay = 24 * 60 * 60;
    // Division rounds down before 1970 too: -1 second gives day -1, where plain division would
    // give 0.
    return int(seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay);
}

std::uint64_t DaySeed(int day) {
    // A mix of the day number, so neighbouring days share no stretch of eggs.
    std::uint64_t z = std::uint64_t(day) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void BeginDay(engine::Store& store, int day) {
    const int last = store.GetInt(DayKeys::Day, 0);
    // A second run on the same day keeps both best and streak.
    if (last == day) {
        return;
    }
    // With day 100 saved and a streak of 4, day 101 makes it 5 and day 103 makes it 1.
    const int streak = last == day - 1 ? store.GetInt(DayKeys::Streak, 0) + 1 : 1;
    store.SetInt(DayKeys::Day, day);
    store.SetInt(DayKeys::Streak, streak);
    store.DeleteKey(DayKeys::Best);
}

DayStanding StandingOn(const engine::Store& store, int today) {
    const int last = store.GetInt(DayKeys::Day, 0);
    DayStanding standing;
    if (last == today) {
        standing.best = store.GetInt(DayKeys::Best, 0);
    }
    if (last == today || last == today - 1) {
        standing.streak = store.GetInt(DayKeys::Streak, 0);
    }
    return standing;
}

const char* BestScoreKey(const Stats& stats) {
    return stats.dayRun != 0 ? DayKeys::Best : Keys::Record;
}

}  // namespace GameStats
