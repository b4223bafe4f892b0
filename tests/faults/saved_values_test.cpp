// Saved values the game could not have written (out of range, past what an int holds), and
// the two games' runs kept apart in one store.
#include <climits>

#include "faults/FaultRun.h"

namespace faults {
namespace {

struct Resumed {
    const char* what;
    std::string prefs;  // setpref lines
    std::string start;  // how the resume is reached
    int scores;
    int fouls;
    bool gameModeA;
};

const std::string kDevice = "run 4\ntap Classic\nrun 4\n";
const std::string kSplash = "run 4\n";

std::string Pref(const char* key, long long value) {
    return "setpref " + std::string(key) + " int " + std::to_string(value) + "\n";
}

// Each value is read into its range where it is read: the run resumes as the nearest run the
// game could have saved, and nothing it writes back is out of range.
TEST(SavedValues, OutOfRangeValuesResumeWithinTheRules) {
    const Resumed cases[] = {
        {"a level past every level",
         Pref("Level", INT_MAX) + Pref("ClassicFouls", 0) + Pref("ClassicGameMode", 1), kDevice,
         800, 0, false},
        {"negative misses on the device", Pref("Level", 2) + Pref("ClassicFouls", -5), kDevice, 400,
         0, true},
        {"the fewest misses an int holds", Pref("Scores", 400) + Pref("Fouls", INT_MIN), kSplash,
         400, 0, true},
        {"the most misses an int holds", Pref("Scores", 600) + Pref("Fouls", INT_MAX), kSplash, 600,
         3, true},
    };
    for (const Resumed& c : cases) {
        SCOPED_TRACE(c.what);
        const DriverResult r = support::RunDriver(
            "setpref Accepted int 1\n" + c.prefs + c.start + "state\nquit\n", {"--seed", "1"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 1u) << r.out << r.err;
        const json& stats = r.lines[0]["stats"];
        EXPECT_EQ(stats["scores"], c.scores);
        EXPECT_EQ(stats["fouls"], c.fouls);
        EXPECT_EQ(stats["isGameModeA"], c.gameModeA);
        const json& prefs = r.lines[0]["prefs"];
        if (prefs.contains("Level")) {
            EXPECT_GE(int(prefs["Level"]), 0);
            EXPECT_LE(int(prefs["Level"]), 4);
        }
    }
}

TEST(SavedValues, TheLaunchCountStopsAtTheLargestInt) {
    const DriverResult r =
        support::RunDriver("setpref Accepted int 1\n" + Pref("Launches", INT_MAX) +
                           "run 4\nstate\nobject vote\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ(r.lines[0]["scene"], "ChooseTheGame");
    EXPECT_EQ(r.lines[0]["prefs"]["Launches"], INT_MAX);
    EXPECT_EQ(r.lines[1]["found"], false) << "no prompt";
}

// A device run, then a field run, then the device again: it resumes its own run, not the
// misses and mode the field saved meanwhile; and the field's run is not the device's to change.
TEST(SavedValues, EachGameResumesItsOwnRun) {
    TempFolder data;
    const auto launch = [&data](const std::string& script) {
        return support::RunDriver(script + "state\nquit\n",
                                  {"--data", data.path().string(), "--seed", "2"});
    };
    // A device run at its fourth level in Game B with one miss, as a store from before the
    // device kept its own keys holds it; the device resumes it and saves it as its own.
    // (Launches past the rate prompt's counts, so that it never covers the menu.)
    DriverResult r = launch("setpref Accepted int 1\n" + Pref("Launches", 100) + Pref("Level", 3) +
                            Pref("Fouls", 1) + Pref("GameMode", 1) + kDevice);
    ASSERT_EQ(r.lines.size(), 1u) << r.err;
    ASSERT_EQ(r.lines[0]["stats"]["scores"], 600);
    r = launch("bot on\nrun 4\ntap GameA\nrun 0.5\ntap Yes\nrun 10\n");
    ASSERT_EQ(r.lines.size(), 1u) << r.err;
    ASSERT_EQ(r.lines[0]["prefs"]["GameMode"], 0) << "the field saved its own run";
    r = launch(kDevice);
    ASSERT_EQ(r.lines.size(), 1u) << r.err;
    EXPECT_EQ(r.lines[0]["roster"], "classic");
    EXPECT_EQ(r.lines[0]["stats"]["scores"], 600);
    EXPECT_EQ(r.lines[0]["stats"]["fouls"], 1);
    EXPECT_EQ(r.lines[0]["stats"]["isGameModeA"], false);
    EXPECT_EQ(r.lines[0]["prefs"]["Fouls"], 0);
    EXPECT_EQ(r.lines[0]["prefs"]["GameMode"], 0);
}

}  // namespace
}  // namespace faults
