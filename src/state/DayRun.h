#pragma once

#include <cstdint>

namespace engine {
class Store;
}

namespace GameStats {

struct Stats;

// The run of the day: Game A in the egg field on a seed made from the date (UTC), the same
// eggs for everyone that day. Its best and its streak of days have keys of their own; it never
// writes the normal game's save point or best score.
namespace DayKeys {
inline constexpr const char* Day = "DayRunDay";        // the last day played, days since 1970
inline constexpr const char* Best = "DayRunBest";      // that day's best score
inline constexpr const char* Streak = "DayRunStreak";  // days in a row up to that day
}  // namespace DayKeys

// Today in UTC, as days since 1970-01-01.
int TodayUtc();
// The seed of a day's run.
std::uint64_t DaySeed(int day);

// A run of `day` begins: a day after the last one played adds to the streak, a later one
// starts it again at 1; a new day's best starts empty.
void BeginDay(engine::Store& store, int day);

// What the menu shows on `today`: the day's best (0 before a run of today) and the streak,
// 0 once a whole day has been missed.
struct DayStanding {
    int best = 0;
    int streak = 0;
};
DayStanding StandingOn(const engine::Store& store, int today);

// The key of the best score the current run raises: the day's best in a run of the day.
const char* BestScoreKey(const Stats& stats);

}  // namespace GameStats
