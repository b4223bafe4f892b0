// The interstitial over the real game: it covers the screen, so nothing beneath it can be
// pressed, and the tap that closes it is its own.
#include <gtest/gtest.h>

#include <string>

#include "support/Driver.h"

namespace {

using nlohmann::json;
using support::DriverResult;

// Nobody plays level 1 until the lose panel is up, then answers it; the ad is up 0.7 s later
// and may be closed a second after that.
DriverResult LoseAndAnswer(const std::string& answer, const std::string& script,
                           const std::string& wait = "2") {
    return support::RunDriver("frames 1\nkey escape\nrun 60\ntap LosePanel/" + answer + "\nrun " +
                                  wait + "\nobject AdInterstitial\n" + script,
                              {"--scene", "level_1", "--lang", "English", "--seed", "5"});
}

bool Active(const json& objectLine) {
    return objectLine.value("activeInHierarchy", false);
}

TEST(InterstitialDriverTest, PlayAgainKeepsTheNewLevelHeldUnderTheAd) {
    // The instructions' close control and the pause button lie under the ad and its close.
    const DriverResult r = LoseAndAnswer("Yes", R"(tap WhatToDo/No
run 6
state
object WhatToDo
tap AdInterstitial/AdClose
frames 1
object AdInterstitial
object PausePanel
object WhatToDo
state
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 7u) << r.out;
    ASSERT_TRUE(Active(r.lines[0])) << "the ad is up";
    EXPECT_FLOAT_EQ(r.lines[1]["timeScale"].get<float>(), 0.0f);
    EXPECT_EQ(r.lines[1]["stats"]["fouls"], 0);
    EXPECT_TRUE(Active(r.lines[2]));
    EXPECT_FALSE(r.lines[3]["found"].get<bool>()) << "the close tap closes the ad";
    EXPECT_FALSE(Active(r.lines[4])) << "and presses no pause beneath it";
    EXPECT_TRUE(Active(r.lines[5]));
    EXPECT_FLOAT_EQ(r.lines[6]["timeScale"].get<float>(), 0.0f) << "the player still starts it";
}

TEST(InterstitialDriverTest, InTheMenuTheAdAndItsCloseOpenNothingBeneath) {
    const DriverResult r = LoseAndAnswer("No", R"(tap GameB
frames 2
object DialogGround
tap AdInterstitial/AdClose
frames 2
object AdInterstitial
object Crosspromo
state
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 5u) << r.out;
    ASSERT_TRUE(Active(r.lines[0])) << "the ad is up";
    EXPECT_FALSE(Active(r.lines[1])) << "no Game B question under the ad";
    EXPECT_FALSE(r.lines[2]["found"].get<bool>());
    EXPECT_FALSE(Active(r.lines[3])) << "the close opens no panel beneath it";
    EXPECT_EQ(r.lines[4]["scene"], "ChooseTheGame");
}

TEST(InterstitialDriverTest, BackClosesTheAdOnceItMayBeClosedAndNothingBeneath) {
    struct Case {
        const char* wait;  // after the answer
        bool adStays;
    };
    for (const Case& c : {Case{"0.9", true}, Case{"2", false}}) {
        const DriverResult r = LoseAndAnswer(
            "No", "key escape\nframes 2\nobject AdInterstitial\nobject QuitPanel\n", c.wait);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 3u) << r.out;
        ASSERT_TRUE(Active(r.lines[0])) << c.wait << ": the ad is up";
        EXPECT_EQ(Active(r.lines[1]), c.adStays) << c.wait;
        EXPECT_FALSE(Active(r.lines[2])) << c.wait << ": Back asked to quit under the ad";
    }
}

}  // namespace
