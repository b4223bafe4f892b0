// The way into the game through the real binary: the privacy gate, the splash and the resume
// of a saved run.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/Driver.h"

namespace {

using nlohmann::json;
using support::Line;
using support::Play;

// How many times the log says that `scene` was loaded.
int LoadsOf(const json& log, const std::string& scene) {
    int loads = 0;
    for (const json& line : log) {
        loads += line.get<std::string>().rfind("scene '" + scene + "' loaded", 0) == 0;
    }
    return loads;
}

TEST(StartupFlow, FirstLaunchAsksOnceThenSplashThenMenu) {
    support::TempFolder data;
    // Frame 4 releases the first tap; the load is due one game second later (frame 64), and
    // the splash hands over three seconds after its own start.
    const auto r = Play(
        "frames 2\nstate\nobject PP\n"
        "tap Accept\ntap Accept\nstate\n"
        "run 0.9\nstate\n"
        "run 0.2\nstate\n"
        "run 2.7\nstate\n"
        "run 0.4\nstate\nlog\n",
        support::WithData(data));
    EXPECT_EQ(Line(r, 0)["scene"], "Privacy");
    EXPECT_EQ(Line(r, 0)["prefs"]["Accepted"], 0);
    EXPECT_EQ(Line(r, 1)["activeInHierarchy"], true);
    EXPECT_EQ(Line(r, 2)["prefs"]["Accepted"], 1);
    EXPECT_EQ(Line(r, 3)["scene"], "Privacy");
    EXPECT_EQ(Line(r, 4)["scene"], "Splash");
    EXPECT_EQ(Line(r, 5)["scene"], "Splash");
    EXPECT_EQ(Line(r, 6)["scene"], "ChooseTheGame");
    EXPECT_EQ(LoadsOf(Line(r, 7), "Splash"), 1) << Line(r, 7).dump();
    EXPECT_EQ(LoadsOf(Line(r, 7), "ChooseTheGame"), 1) << Line(r, 7).dump();

    // The next launch of the same installation goes straight on, without the policy.
    const auto again = Play("frames 1\nstate\nlog\n", support::WithData(data));
    EXPECT_EQ(Line(again, 0)["scene"], "Splash");
    EXPECT_EQ(LoadsOf(Line(again, 1), "Splash"), 1) << Line(again, 1).dump();
}

TEST(StartupFlow, SplashResumesTheBandOfTheSavedScore) {
    struct Case {
        std::optional<int> scores;  // nothing saved when empty
        int fouls;
        int gameMode;
        const char* scene;
        int resumedScores;  // Stats after the splash
        int resumedFouls;
        bool gameModeA;
    };
    // Stats start as in a fresh process: no score, no misses, Game B.
    const Case cases[] = {
        {std::nullopt, 2, 0, "ChooseTheGame", 0, 0, false},
        {-5, 2, 0, "ChooseTheGame", 0, 0, false},
        {199, 2, 0, "ChooseTheGame", 0, 0, false},
        {200, 2, 1, "level_2", 200, 2, false},
        {399, 0, 0, "level_2", 200, 0, true},
        {400, 1, 0, "level_3", 400, 1, true},
        {599, 2, 1, "level_3", 400, 2, false},
        {600, 0, 1, "level_4", 600, 0, false},
        {1001, 1, 0, "level_5", 800, 1, true},
    };
    for (const Case& c : cases) {
        std::string script = "setpref Fouls int " + std::to_string(c.fouls) +
                             "\nsetpref GameMode int " + std::to_string(c.gameMode) + "\n";
        if (c.scores) {
            script += "setpref Scores int " + std::to_string(*c.scores) + "\n";
        }
        // The load is due at the end of the frame in which three game seconds have passed.
        script += "run 2.9\nstate\nframes 10\nstate\n";
        const auto r = Play(script, {"--scene", "Splash"});
        const std::string label = c.scores ? std::to_string(*c.scores) : "absent";
        EXPECT_EQ(Line(r, 0)["scene"], "Splash") << label;
        const json after = Line(r, 1);
        EXPECT_EQ(after["scene"], c.scene) << label;
        EXPECT_EQ(after["stats"]["scores"], c.resumedScores) << label;
        EXPECT_EQ(after["stats"]["fouls"], c.resumedFouls) << label;
        EXPECT_EQ(after["stats"]["isGameModeA"], c.gameModeA) << label;
    }
}

TEST(StartupFlow, PolicyLinkOpensOurPrivacyPage) {
    const auto r = Play("frames 1\nlog\ntap PolicyLink\nlog\n");
    const json opened = Line(r, 1);
    bool found = false;
    for (const json& line : opened) {
        found = found || line.get<std::string>().find("https://eggchute.example/privacy") !=
                             std::string::npos;
    }
    EXPECT_TRUE(found) << opened.dump();
}

// Removing the desktop game leaves the player's data folder, so its policy says where that is
// and that it stays, instead of the phone's promise that deleting the game deletes the data.
TEST(StartupFlow, DesktopPolicySaysWhereProgressStaysInEitherLanguage) {
    struct Case {
        const char* lang;
        const char* phoneOnlyWords;
        const char* staysWords;
    };
    for (const Case& c : {
             Case{"English", "removes all of its data", "Removing the game leaves that folder"},
             Case{"Russian", "уйдут все её данные", "Удаление игры эту папку не трогает"},
         }) {
        const auto r = Play("frames 1\nobject PP/PolicyText\n", {"--lang", c.lang});
        const std::string text = Line(r, 0)["text"].get<std::string>();
        EXPECT_NE(text.find("~/.local/share/eggchute"), std::string::npos)
            << c.lang << ": " << text;
        EXPECT_NE(text.find(c.staysWords), std::string::npos) << c.lang << ": " << text;
        EXPECT_EQ(text.find(c.phoneOnlyWords), std::string::npos) << c.lang << ": " << text;
    }
}

TEST(StartupFlow, SoundSwitchedOffStaysOffInARunTheSplashResumes) {
    support::TempFolder data;
    Play("setpref Accepted int 1\nsetpref Volume float 0\nsetpref Scores int 250\n",
         support::WithData(data));
    // The switch lives in the menu, which this launch never opens.
    const auto r = Play("frames 1\nstate\nrun 3.5\nstate\n", support::WithData(data));
    EXPECT_EQ(Line(r, 0)["scene"], "Splash");
    EXPECT_EQ(Line(r, 0)["listenerVolume"], 0.0);
    EXPECT_EQ(Line(r, 1)["scene"], "level_2");
    EXPECT_EQ(Line(r, 1)["listenerVolume"], 0.0);
}

}  // namespace
