// The run of the day: its streak counts days in a row and nothing else, its best is the day's
// own, and everyone's run of a day draws the same eggs without touching the normal game's run.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/Store.h"
#include "state/DayRun.h"
#include "support/Driver.h"

namespace {

using GameStats::DayKeys::Best;

TEST(DayRun, AStreakCountsDaysInARowAndAMissedDayEndsIt) {
    const struct {
        const char* name;
        std::vector<int> played;  // days a run began, in order
        int today;
        int streak;  // as the menu shows it today
    } cases[] = {
        {"first day", {100}, 100, 1},
        {"three days running", {100, 101, 102}, 102, 3},
        {"twice a day counts once", {100, 100, 101, 101}, 101, 2},
        {"yesterday's streak still stands", {100, 101}, 102, 2},
        {"a missed day ends it", {100, 101}, 103, 0},
        {"and the next run starts again", {100, 101, 103}, 103, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log log;
        engine::Store store({}, log);
        for (const int day : c.played) {
            GameStats::BeginDay(store, day);
        }
        EXPECT_EQ(GameStats::StandingOn(store, c.today).streak, c.streak);
    }
}

TEST(DayRun, TheBestIsTheDaysOwn) {
    engine::Log log;
    engine::Store store({}, log);
    GameStats::BeginDay(store, 100);
    store.RaiseInt(Best, 40);
    GameStats::BeginDay(store, 100);
    EXPECT_EQ(GameStats::StandingOn(store, 100).best, 40);
    EXPECT_EQ(GameStats::StandingOn(store, 101).best, 0);
    GameStats::BeginDay(store, 101);
    EXPECT_FALSE(store.HasKey(Best));
}

std::string DayRunScript(double seconds) {
    return "setpref Accepted int 1\nsetpref Record int 900\nsetpref Scores int 120\n"
           "setpref Fouls int 1\nsetpref GameMode int 1\nrun 4\ntap DayRun\nbot on\nrun " +
           std::to_string(seconds) + "\nstate\n";
}

TEST(DayRun, EveryoneGetsTheDaysEggsAndTheNormalRunIsLeftAlone) {
    std::vector<nlohmann::json> ends;
    std::vector<std::string> seeds;
    for (const char* seed : {"5", "6"}) {
        support::TempFolder folder;
        const auto file = folder.path() / "day.replay";
        const auto r = support::RunDriver(DayRunScript(330),
                                          {"--seed", seed, "--record-replay", file.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto state = support::Line(r, 0);
        EXPECT_EQ(state["stats"]["isGameModeA"], true);
        const auto& prefs = state["prefs"];
        // Past 200 points a normal run would have written its save point and raised its best.
        EXPECT_GT(state["stats"]["scores"].get<int>(), 200);
        EXPECT_EQ(prefs["Scores"], 120);
        EXPECT_EQ(prefs["Fouls"], 1);
        EXPECT_EQ(prefs["GameMode"], 1);
        EXPECT_EQ(prefs["Record"], 900);
        EXPECT_EQ(prefs["DayRunBest"], state["stats"]["scores"]);
        EXPECT_EQ(prefs["DayRunDay"], GameStats::TodayUtc());
        EXPECT_EQ(prefs["DayRunStreak"], 1);
        ends.push_back(state["stats"]);

        const auto check =
            support::RunProgram(support::kGameBinary, {"--verify-replay", file.string()}, "");
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    }
    // Sessions seeded apart play the same run of the day.
    EXPECT_EQ(ends[0], ends[1]);
}

}  // namespace
