// SIGKILL at random moments of a bot run, then a fresh start on the same data: what is saved is
// a run the game itself wrote (a save point's score, mode and misses, never a torn mixture),
// and the splash resumes it.
#include <random>

#include "engine/Log.h"
#include "engine/Store.h"
#include "faults/FaultRun.h"
#include "state/Stats.h"

namespace faults {
namespace {

// A full field run in Game A, long enough that every kill lands in play.
const std::string kLongRun = kStartFieldRun + "run 3000\n";

TEST(Kill, AnyMomentLeavesASavedRunTheSplashResumes) {
    // How long the whole run takes on this build and machine, so kills spread over all of it.
    const auto begin = std::chrono::steady_clock::now();
    {
        TempFolder data;
        ASSERT_EQ(
            support::RunDriver(kLongRun + "quit\n", {"--data", data.path().string()}).exitCode, 0);
    }
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - begin)
                           .count();
    std::mt19937 random(20261223);
    std::uniform_int_distribution<long> delay(whole / 10, whole * 9 / 10);
    int resumedInPlay = 0;
    for (int round = 0; round < 6; ++round) {
        TempFolder data;
        const auto after = std::chrono::milliseconds(delay(random));
        SCOPED_TRACE("killed after " + std::to_string(after.count()) + " ms");
        if (!KillDuring(kLongRun, data.path(), 5 + round, after)) {
            continue;  // the machine was fast enough to finish; nothing to learn
        }
        const DriverResult r = support::RunDriver("state\nrun 3.5\nstate\nquit\n",
                                                  {"--data", data.path().string(), "--seed", "1"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 2u) << r.out << r.err;
        EXPECT_FALSE(Mentions(r.err, "unreadable")) << "the database survived:\n" << r.err;
        const json prefs = r.lines[0]["prefs"];
        if (!prefs.contains("Scores")) {
            continue;  // killed before the first save point
        }
        // A save point of this run: Game A, no misses (the bot misses nothing), its score.
        const int saved = prefs["Scores"];
        EXPECT_EQ(prefs["GameMode"], 0) << prefs.dump();
        EXPECT_EQ(prefs["Fouls"], 0) << prefs.dump();
        EXPECT_GE(saved, 0);
        EXPECT_LE(saved, 1001);
        const json& resumed = r.lines[1];
        if (saved >= 200) {
            ++resumedInPlay;
            const int band = std::min(saved / 200 * 200, 800);
            EXPECT_EQ(resumed["scene"], "level_" + std::to_string(band / 200 + 1)) << prefs.dump();
            EXPECT_EQ(resumed["stats"]["scores"], band);
            EXPECT_EQ(resumed["stats"]["isGameModeA"], true);
        } else {
            EXPECT_EQ(resumed["scene"], "ChooseTheGame");
        }
    }
    EXPECT_GT(resumedInPlay, 0) << "no kill landed after a scene change";
}

// A writer making save points as fast as it can, killed at random: whatever is saved is one
// save point whole, its misses and mode those written with its score.
TEST(Kill, ASavePointIsNeverTorn) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> points(20, 400);
    for (int round = 0; round < 30; ++round) {
        TempFolder data;
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            engine::Log log;
            engine::Store store(data.path(), log);
            GameStats::Stats stats;
            for (int i = 1;; ++i) {
                stats.scores = i;
                stats.fouls = i % 3;
                stats.isGameModeA = i % 2 == 0;
                GameStats::SavePoint(stats, store);
                if (::write(report[1], &i, sizeof i) != sizeof i) {
                    ::_exit(1);
                }
            }
        }
        ::close(report[1]);
        const int wanted = points(random);
        int last = 0;
        while (last < wanted && ::read(report[0], &last, sizeof last) == sizeof last) {
        }
        ::kill(child, SIGKILL);
        ::close(report[0]);
        ::waitpid(child, nullptr, 0);

        engine::Log log;
        engine::Store store(data.path(), log);
        const int scores = store.GetInt("Scores", -1);
        SCOPED_TRACE("round " + std::to_string(round) + ", saved " + std::to_string(scores));
        ASSERT_GE(scores, last);
        EXPECT_EQ(store.GetInt("Fouls", -1), scores % 3);
        EXPECT_EQ(store.GetInt("GameMode", -1), scores % 2 == 0 ? 0 : 1);
    }
}

}  // namespace
}  // namespace faults
