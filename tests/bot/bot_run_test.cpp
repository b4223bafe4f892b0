// The autoplayer plays seeded runs to the ending in both modes of both games: a scene change
// with a save point at every 200, the movie at 1000 with the score shown as 1001 and the game
// held.
#include <gtest/gtest.h>

#include "bot/BotRun.h"

namespace {

using bot_test::json;

constexpr double kEvery = 0.25;  // seconds between samples
// Catches that may land between the score that changes the scene and the next sample.
constexpr int kSlack = 12;

struct RunCase {
    const char* name;
    std::string prelude;
    std::string roster;
    bool gameA;
    int fromScores;  // 0 or a resumed 800
    double seconds;  // enough for the run with room to spare
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

std::string PrintCase(const testing::TestParamInfo<RunCase>& info) {
    return info.param.name;
}

class BotRun : public testing::TestWithParam<RunCase> {};

TEST_P(BotRun, ReachesTheEndingThroughEveryLevel) {
    const RunCase& c = GetParam();
    const auto r = bot_test::Sampled(c.prelude, c.seconds, kEvery, 7);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.badLines.empty()) << r.badLines.front();

    int level = c.fromScores / 200 + 1;  // level_N in play
    bool sawStart = false, sawMovie = false;
    std::string lastLevel;  // the level scene of the previous sample in play
    json previous;
    for (const json& s : r.lines) {
        previous = s;
        if (s["roster"] != c.roster || !std::string(s["scene"]).starts_with("level_")) {
            continue;
        }
        const int scores = s["stats"]["scores"];
        const std::string scene = s["scene"];
        if (!sawStart && scene == "level_" + std::to_string(level)) {
            sawStart = true;
            EXPECT_GE(scores, c.fromScores);
            EXPECT_EQ(s["stats"]["isGameModeA"], c.gameA);
        }
        if (!lastLevel.empty() && lastLevel != scene) {
            // A level's end: the next one, at its score, saved.
            ++level;
            SCOPED_TRACE(scene);
            EXPECT_EQ(scene, "level_" + std::to_string(level));
            const int band = 200 * (level - 1);
            EXPECT_GE(scores, band);
            EXPECT_LE(scores, band + kSlack);
            if (c.roster == "main") {
                EXPECT_GE(int(s["prefs"]["Scores"]), band);
                EXPECT_EQ(s["prefs"]["GameMode"], c.gameA ? 0 : 1);
            } else {
                EXPECT_EQ(s["prefs"]["Level"], level - 1);
            }
        }
        if (s["moviePlaying"] == true && !sawMovie) {
            sawMovie = true;
            EXPECT_EQ(scene, "level_5");
            EXPECT_EQ(scores, 1001);
            EXPECT_EQ(s["timeScale"], 0.0);
        }
        if (sawStart) {
            lastLevel = scene;
        }
    }
    EXPECT_TRUE(sawStart) << "the run never started";
    EXPECT_EQ(level, 5) << "levels reached";
    ASSERT_TRUE(sawMovie) << "no ending; last state: " << previous.dump();
    EXPECT_EQ(previous["stats"]["scores"], 1001) << "the ending's score stays";
}

const std::string kResumeField =
    "setpref Accepted int 1\nsetpref Scores int 800\nsetpref Fouls int 0\n"
    "setpref GameMode int 0\nbot on\n";
const std::string kResumeClassic =
    "setpref Accepted int 1\nsetpref Level int 4\nsetpref Fouls int 0\n"
    "setpref GameMode int 1\nbot on\nrun 4\ntap Classic\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, BotRun,
    testing::Values(RunCase{"FieldGameAFrom800", kResumeField, "main", true, 800, 400},
                    RunCase{"ClassicGameBFrom800", kResumeClassic, "classic", false, 800, 800},
                    RunCase{"FieldGameA", support::FieldRun(true), "main", true, 0, 1600},
                    RunCase{"FieldGameB", support::FieldRun(false), "main", false, 0, 1600},
                    RunCase{"ClassicGameA", support::ClassicRun(true), "classic", true, 0, 2600},
                    RunCase{"ClassicGameB", support::ClassicRun(false), "classic", false, 0, 2600}),
    PrintCase);

}  // namespace
