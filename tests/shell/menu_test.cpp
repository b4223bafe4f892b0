// The menu through the real binary: the sound switch, the rate prompt, Back and the quit
// question, the Game A/B questions, the classic entry and the store links.

#include <gtest/gtest.h>

#include <string>

#include "support/Driver.h"

namespace {

using nlohmann::json;
using support::Contains;
using support::Line;
using support::Play;

// Starts a run directly in the menu scene. Passing it to WithData leaves it unchanged, because the
// arguments are taken by value.
const std::vector<std::string> kMenu{"--scene", "ChooseTheGame"};

// Whether any log line of a `log` array mentions `text`.
bool Logged(const json& lines, const std::string& text) {
    // An empty array gives false, and so does the empty object that Line returns for a run that
    // printed too little.
    for (const json& line : lines) {
        // The match is on a substring, so a caller can give just the link and ignore the words
        // around it.
        if (line.get<std::string>().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Two processes share one data folder, so the second can know the switch's position only from what
// the first saved. Commands such as frames and tap print nothing; the index given to Line counts
// the state, object and sounds commands.
TEST(Menu, SoundSwitchFlipsVolumeAndListenerAndSurvivesARestart) {
    support::TempFolder data;
    const auto first =
        Play("frames 2\nstate\nobject SoundOn\ntap Sound\nsounds\nstate\nobject SoundOn\n",
             support::WithData(data, kMenu));
    EXPECT_EQ(Line(first, 0)["listenerVolume"], 1.0);
    // No Volume is stored until the switch is used, so full volume here is the default and not a
    // saved value.
    EXPECT_FALSE(Line(first, 0)["prefs"].contains("Volume"));
    EXPECT_EQ(Line(first, 1)["activeSelf"], true);
    // The switch plays TurnOn even on the tap that takes the volume to 0.
    EXPECT_TRUE(Contains(Line(first, 2), "TurnOn")) << Line(first, 2).dump();
    EXPECT_EQ(Line(first, 3)["prefs"]["Volume"], 0.0);
    EXPECT_EQ(Line(first, 3)["listenerVolume"], 0.0);
    EXPECT_EQ(Line(first, 4)["activeSelf"], false);

    const auto second = Play("frames 2\nstate\nobject SoundOn\ntap Sound\nstate\nobject SoundOn\n",
                             support::WithData(data, kMenu));
    // The saved 0.0 must reach the listener before any tap in this launch.
    EXPECT_EQ(Line(second, 0)["listenerVolume"], 0.0);
    EXPECT_EQ(Line(second, 1)["activeSelf"], false);
    EXPECT_EQ(Line(second, 2)["prefs"]["Volume"], 1.0);
    EXPECT_EQ(Line(second, 2)["listenerVolume"], 1.0);
    EXPECT_EQ(Line(second, 3)["activeSelf"], true);
}

TEST(Menu, OddSavedVolumeTurnsTheSoundOn) {
    // A float between on and off would leave the switch stuck; an int is of the wrong type.
    for (const std::string saved : {"float 0.5", "int 0"}) {
        // The preference is set before the menu loads, because the menu must meet the odd value as
        // it starts. Read as a plain number, "int 0" would mean off, yet the sound is expected on.
        const auto r = Play("setpref Volume " + saved +
                            "\nload ChooseTheGame\nframes 2\nstate\nobject SoundOn\n");
        EXPECT_EQ(Line(r, 0)["listenerVolume"], 1.0) << saved;
        EXPECT_EQ(Line(r, 1)["activeSelf"], true) << saved;
    }
}

TEST(Menu, RatePromptShowsOnTheThirdLaunch) {
    support::TempFolder data;
    for (int launch = 1; launch <= 3; ++launch) {
        // A new process on the same folder counts as one more launch, so the saved count goes 1,
        // 2, 3 over the loop.
        const auto r = Play("frames 2\nobject vote\nstate\n", support::WithData(data, kMenu));
        EXPECT_EQ(Line(r, 1)["prefs"]["Launches"], launch);
        EXPECT_EQ(Line(r, 0)["found"], launch == 3) << "launch " << launch;
        if (launch == 3) {
            // Being found is not enough: the prompt must also stand at full size by now.
            EXPECT_EQ(Line(r, 0)["scale"], json::array({1.0, 1.0, 1.0}));
        }
    }
}

TEST(Menu, RatePromptShowsOnlyOnTheFifteenthAndFiftiethLaunchAfterThat) {
    struct Case {
        int before;  // "Launches" saved before the menu starts
        bool shown;
    };
    // The menu adds one before it decides, so a saved 14 becomes 15 and shows the prompt, while 13
    // and 15 become 14 and 16 and do not. The two large values check that counts far from the
    // chosen launches stay quiet, below zero as well.
    const Case cases[] = {{13, false}, {14, true},  {15, false},    {48, false},
                          {49, true},  {50, false}, {10000, false}, {-10001, false}};
    for (const Case& c : cases) {
        const auto r = Play("setpref Launches int " + std::to_string(c.before) +
                            "\nload ChooseTheGame\nframes 2\nobject vote\nstate\n");
        EXPECT_EQ(Line(r, 0)["found"], c.shown) << c.before;
        EXPECT_EQ(Line(r, 1)["prefs"]["Launches"], c.before + 1) << c.before;
    }
}

TEST(Menu, RatePromptAnswers) {
    struct Case {
        const char* answer;
        int launches;  // after the answer
        bool storeOpened;
    };
    // The saved 2 becomes 3 as the menu loads, which brings up the prompt. "No" leaves that 3 in
    // place, while "yes" replaces it with -10000, so later launches count up from far below the
    // ones that ask.
    const Case cases[] = {
        {"tap vote_y\n", -10000, true},
        {"tap vote_n\n", 3, false},
        {"key escape\n", 3, false},
        // Back with the pointer resting over "yes" counts as yes.
        {"move vote_y\nkey escape\n", -10000, true},
    };
    for (const Case& c : cases) {
        // A tap on the switch under the prompt's veil must not reach it.
        const auto r = Play(std::string("setpref Launches int 2\nload ChooseTheGame\nframes 2\n"
                                        "tap Sound\nobject vote\nlog\n") +
                            c.answer + "frames 1\nobject vote\nstate\nobject QuitPanel\nlog\n");
        EXPECT_EQ(Line(r, 0)["found"], true) << c.answer;
        EXPECT_EQ(Line(r, 2)["found"], false) << c.answer;
        const json state = Line(r, 3);
        EXPECT_EQ(state["prefs"]["Launches"], c.launches) << c.answer;
        // Using the switch would have saved a Volume, so its absence shows that the veil stopped
        // the tap.
        EXPECT_FALSE(state["prefs"].contains("Volume")) << c.answer;
        EXPECT_EQ(Line(r, 4)["activeSelf"], false) << c.answer << ": Back asked to quit";
        // Comparing with the flag checks both directions: "yes" must open the store page and "no"
        // must not.
        EXPECT_EQ(Logged(Line(r, 5), "market://details?id=com.eggchute.game"), c.storeOpened)
            << c.answer;
    }
}

TEST(Menu, BackClosesCoinMessageThenCrossPromotionThenTogglesTheQuitQuestion) {
    const auto r = Play(
        "frames 2\ntap MoreGames\ntap CoinsButton\n"
        "object CoinMsg\nobject Crosspromo\n"                                   // 0 1
        "key escape\nobject CoinMsg\nobject Crosspromo\n"                       // 2 3
        "key escape\nobject Crosspromo\nobject QuitPanel\n"                     // 4 5
        "key escape\nobject QuitPanel\nobject DialogGround\nobject Quit/Yes\n"  // 6 7 8
        "key escape\nobject QuitPanel\nobject DialogGround\n"                   // 9 10
        "frames 5\nobject QuitPanel\n"                                          // 11
        "tap QuitIcon\nobject QuitPanel\ntap No\nobject QuitPanel\n"            // 12 13
        "tap QuitIcon\ntap Yes\nstate\n",  // the game ends here
        kMenu);
    // Entries follow the numbers beside the script. The first Back closes only the coin message (2
    // false, 3 true), the second closes the promotion without asking to quit (4 and 5 false), and
    // the third opens the question (6 to 8 true).
    const bool expected[] = {true, true, false, true,  false, false, true,
                             true, true, false, false, false, true,  false};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const char* key = i == 8 ? "activeInHierarchy" : "activeSelf";
        EXPECT_EQ(Line(r, i)[key], expected[i]) << "line " << i;
    }
    // The script's last state command must print nothing because Yes has already ended the game; a
    // fifteenth line would mean it was still running.
    EXPECT_EQ(r.lines.size(), std::size(expected)) << "Yes did not end the game";
}

TEST(Menu, EveryBackThatFindsNoPanelOpenAsksToQuitAgain) {
    // The question's No has been shown before: it must not take the Back that reopens it.
    const auto r = Play(
        "frames 2\nkey escape\nobject QuitPanel\nkey escape\nobject QuitPanel\n"
        "key escape\nobject QuitPanel\nkey escape\nobject QuitPanel\n"
        "key escape\nobject QuitPanel\n",
        kMenu);
    // Odd presses open the question and even ones close it, so the third and fifth show that it
    // can be reopened after being dismissed.
    const bool expected[] = {true, false, true, false, true};
    ASSERT_EQ(r.lines.size(), std::size(expected)) << r.out;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Line(r, i)["activeSelf"], expected[i]) << "Back " << i + 1;
    }
}

TEST(Menu, GameQuestionHoldsTheMenuAndYesStartsARun) {
    const auto r = Play(
        "frames 2\nobject GameALamp\nobject GameBLamp\n"                 // 0 1: Game A's second
        "run 1\nobject GameALamp\nobject GameBLamp\n"                    // 2 3: Game B's second
        "tap GameA\nstate\nobject GameAQuestion\nobject DialogGround\n"  // 4 5 6
        "object GameALamp\nobject GameBLamp\n"                         // 7 8: both dark while held
        "key escape\nstate\nobject GameAQuestion\nobject QuitPanel\n"  // 9 10 11
        "tap GameB\ntap No\nstate\nobject GameBQuestion\n"             // 12 13
        "tap GameB\ntap Yes\nstate\n",                                 // 14
        kMenu);
    // The lamps take turns: A is lit at first, and one second later B is lit instead.
    EXPECT_EQ(Line(r, 0)["activeSelf"], true);
    EXPECT_EQ(Line(r, 1)["activeSelf"], false);
    EXPECT_EQ(Line(r, 2)["activeSelf"], false);
    EXPECT_EQ(Line(r, 3)["activeSelf"], true);
    // The open question stops game time, which is what holds the menu behind it.
    EXPECT_EQ(Line(r, 4)["timeScale"], 0.0);
    EXPECT_EQ(Line(r, 5)["activeSelf"], true);
    EXPECT_EQ(Line(r, 6)["activeSelf"], true);
    EXPECT_EQ(Line(r, 7)["activeSelf"], false);
    EXPECT_EQ(Line(r, 8)["activeSelf"], false);
    // Back answers the question; it does not also ask to quit.
    EXPECT_EQ(Line(r, 9)["timeScale"], 1.0);
    EXPECT_EQ(Line(r, 10)["activeSelf"], false);
    EXPECT_EQ(Line(r, 11)["activeSelf"], false);
    // No must restart the clock just as Back did; otherwise the menu would stay frozen after the
    // question closed.
    EXPECT_EQ(Line(r, 12)["timeScale"], 1.0);
    EXPECT_EQ(Line(r, 13)["activeSelf"], false);
    // Yes to Game B must land in the first level with game mode A off and a clean score.
    const json run = Line(r, 14);
    EXPECT_EQ(run["scene"], "level_1");
    EXPECT_EQ(run["stats"]["isGameModeA"], false);
    EXPECT_EQ(run["stats"]["scores"], 0);
    EXPECT_EQ(run["stats"]["fouls"], 0);
}

TEST(Menu, ClassicEntryOpensTheDeviceAtItsFirstLevel) {
    const auto r = Play("frames 2\ntap Classic\nstate\n", kMenu);
    // Index 0 alone would not tell which roster was opened, so the roster's name is checked with
    // it.
    EXPECT_EQ(Line(r, 0)["roster"], "classic");
    EXPECT_EQ(Line(r, 0)["buildIndex"], 0);
    EXPECT_EQ(Line(r, 0)["stats"]["scores"], 0);
    EXPECT_EQ(Line(r, 0)["stats"]["fouls"], 0);
}

TEST(Menu, CrossPromotionTilesOpenOurStorePages) {
    const auto r =
        Play("frames 2\ntap MoreGames\nlog\ntap OtherGame\nlog\ntap AllGames\nlog\n", kMenu);
    EXPECT_TRUE(Logged(Line(r, 1), "market://details?id=com.eggchute.balloons"))
        << Line(r, 1).dump();
    // The space in the publisher's name must arrive encoded as %20 in the link.
    EXPECT_TRUE(Logged(Line(r, 2), "market://search?q=pub:Eggchute%20Team")) << Line(r, 2).dump();
}

}  // namespace
