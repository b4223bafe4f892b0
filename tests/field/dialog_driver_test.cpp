// The in-game dialogs and the Back key through the real game binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Driver.h"

namespace {

using nlohmann::json;
using support::DriverResult;

// Runs a text script of keys, taps and waits in the game's own process and checks the JSON lines
// it prints. The object, state and log commands print one line each, in script order; the others
// print nothing. The tests therefore address answers by index and first assert their number, so
// adding a printing command shifts every index after it. Each run is a new process with a fixed
// seed, and shares saved data with another only when both are given the same data folder.
DriverResult RunLevel(const std::string& script, const std::string& scene = "level_1",
                      const std::string& language = "English") {
    // The first frame opens the instructions.
    return support::RunDriver("frames 1\n" + script,
                              {"--scene", scene, "--lang", language, "--seed", "5"});
}

bool Active(const json& objectLine) {
    return objectLine.at("activeInHierarchy").get<bool>();
}

// Back has three meanings in turn here: it closes the instructions, opens the exit question, then
// closes that question. The lines group by these steps: 0-1 after the first press, 2-6 after the
// second, 7-10 after the third, and 11-12 after the tap on Pause.
TEST(DialogDriverTest, BackClosesEveryDialogAndTheQuestionsLeaveTheGamePaused) {
    const DriverResult r = RunLevel(R"(key escape
frames 1
object WhatToDo
state
key escape
object Dialog
object DialogText
object Adv
object PausePanel
state
key escape
object Dialog
object Adv
object PausePanel
state
tap Pause
frames 1
object PausePanel
state
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 13u) << r.out;
    // The instructions are gone and items fall.
    EXPECT_FALSE(Active(r.lines[0]));
    EXPECT_FLOAT_EQ(r.lines[1]["timeScale"].get<float>(), 1.0f);
    // Back in play asks whether to leave, over the pause panel, with the clock stopped.
    EXPECT_TRUE(Active(r.lines[2]));
    EXPECT_EQ(r.lines[3]["text"], "Exit game?");
    EXPECT_TRUE(Active(r.lines[4]));
    EXPECT_TRUE(Active(r.lines[5]));
    EXPECT_FLOAT_EQ(r.lines[6]["timeScale"].get<float>(), 0.0f);
    EXPECT_TRUE(r.lines[6]["prefs"].contains("Scores")) << "the question saves the run first";
    // Back again closes the question and leaves the game paused.
    EXPECT_FALSE(Active(r.lines[7]));
    EXPECT_FALSE(Active(r.lines[8]));
    EXPECT_TRUE(Active(r.lines[9]));
    EXPECT_FLOAT_EQ(r.lines[10]["timeScale"].get<float>(), 0.0f);
    // The pause button lets the game go on.
    EXPECT_FALSE(Active(r.lines[11]));
    EXPECT_FLOAT_EQ(r.lines[12]["timeScale"].get<float>(), 1.0f);
}

// The first answer is read before the disc is tapped, so it proves the game was really paused. In
// the focus case it also shows that getting the focus back does not resume play by itself.
TEST(DialogDriverTest, TheVeilsDiscPlaysOnAsThePauseButtonDoes) {
    // Paused by the button and by the window losing focus: the disc answers either way.
    for (const char* pausing : {"tap Pause", "focus 0\nfocus 1"}) {
        SCOPED_TRACE(pausing);
        // The raw string begins with a line break, which ends the pausing command; without it
        // "frames 1" would run on into that command's line.
        const DriverResult r = RunLevel(std::string("tap No\nframes 1\n") + pausing + R"(
frames 1
object PausePanel
tap PauseDisc
frames 1
object PausePanel
state
)");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 3u) << r.out;
        EXPECT_TRUE(Active(r.lines[0]));
        EXPECT_FALSE(Active(r.lines[1]));
        EXPECT_FLOAT_EQ(r.lines[2]["timeScale"].get<float>(), 1.0f);
    }
}

// The other way out of the instructions: most scripts here close them with Back, this one with the
// panel's own button.
TEST(DialogDriverTest, InstructionsCloseWithTheirNoAndLetItemsFall) {
    const DriverResult r = RunLevel(R"(tap No
frames 1
object WhatToDo
state
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_FALSE(Active(r.lines[0]));
    EXPECT_FLOAT_EQ(r.lines[1]["timeScale"].get<float>(), 1.0f);
}

// Each button is asked twice. The first question is refused, which must only close it; then Pause
// resumes play and the second question is accepted. Starting at level_3 makes the final "level_1"
// proof that a new run was loaded and not the old one continued.
TEST(DialogDriverTest, StartGameQuestionsStartANewRunFromAnyLevel) {
    struct Case {
        const char* button;
        const char* question;
        bool gameA;
    };
    for (const Case c :
         {Case{"GameA", "Start game A?", true}, Case{"GameB", "Start game B?", false}}) {
        SCOPED_TRACE(c.button);
        // The button's name is spliced in three times: for the refused tap, for the accepted tap,
        // and in the path of its lamp, as in GameA/Lamp.
        const DriverResult r = RunLevel(std::string("key escape\nrun 1\ntap ") + c.button +
                                            R"(
object DialogText
tap No
object Dialog
object PausePanel
tap Pause
tap )" + c.button + R"(
tap Yes
frames 2
state
object )" + c.button + R"(/Lamp
)",
                                        "level_3");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 5u) << r.out;
        EXPECT_EQ(r.lines[0]["text"], c.question);
        EXPECT_FALSE(Active(r.lines[1]));
        EXPECT_TRUE(Active(r.lines[2])) << "No leaves the game paused";
        // Two frames after Yes, so the new scene is in place when this line is printed.
        const json& state = r.lines[3];
        EXPECT_EQ(state["scene"], "level_1");
        EXPECT_EQ(state["stats"]["scores"], 0);
        EXPECT_EQ(state["stats"]["fouls"], 0);
        EXPECT_EQ(state["stats"]["isGameModeA"], c.gameA);
        EXPECT_TRUE(Active(r.lines[4])) << "the new run's mode lamp";
    }
}

// The third Back closes the exit question but leaves the game paused, so here the mode questions
// are opened from the pause, not from play.
TEST(DialogDriverTest, QuestionsAreInRussianOnARussianDevice) {
    const DriverResult r = RunLevel(R"(key escape
key escape
object DialogText
key escape
tap GameA
object DialogText
tap No
tap GameB
object DialogText
)",
                                    "level_2", "Russian");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    EXPECT_EQ(r.lines[0]["text"], "Выйти из игры?");
    EXPECT_EQ(r.lines[1]["text"], "Начать игру А?");
    EXPECT_EQ(r.lines[2]["text"], "Начать игру Б?");
}

// Calls the driver directly because both runs need the same data folder. The first run quits on
// Yes, so its closing state command never prints, yet the exit code is still 0.
TEST(DialogDriverTest, YesOnTheExitQuestionQuitsWithTheRunSaved) {
    support::TempFolder data;
    const DriverResult r =
        support::RunDriver("frames 1\nkey escape\nkey escape\ntap Yes\nframes 5\nstate\n",
                           {"--scene", "level_4", "--data", data.path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.lines.empty()) << "the game ended before the state line: " << r.out;
    // A new process reads the values back, so they can only come from what the first one left in
    // the folder. It opens a scene other than a level, so no level is started before the check.
    const DriverResult after =
        support::RunDriver("state\n", {"--scene", "Privacy", "--data", data.path().string()});
    ASSERT_EQ(after.lines.size(), 1u) << after.err;
    EXPECT_EQ(after.lines[0]["prefs"]["Scores"], 0);
    EXPECT_EQ(after.lines[0]["prefs"]["GameMode"], 1);
}

// Deleting Scores just before the focus goes means that finding it afterwards proves the focus
// loss wrote it, not an earlier save.
TEST(DialogDriverTest, LosingFocusWhilePlayingPausesAndSaves) {
    const DriverResult r = RunLevel(R"(key escape
run 1
delpref Scores
focus 0
frames 1
object PausePanel
state
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_TRUE(Active(r.lines[0]));
    EXPECT_FLOAT_EQ(r.lines[1]["timeScale"].get<float>(), 0.0f);
    EXPECT_TRUE(r.lines[1]["prefs"].contains("Scores"));
}

// The 60 s only have to be long enough for three misses. The count must still be exactly 3 at
// their end, since the run stops there.
TEST(DialogDriverTest, ThirdMissEndsTheRunAndTheLosePanelLeadsBackToTheMenu) {
    // Nobody plays: eggs fall until the third miss.
    const DriverResult r = RunLevel(R"(key escape
run 60
object LosePanel
object LosePanel/FinalScores
state
log
tap No
run 1.5
state
)");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 5u) << r.out;
    EXPECT_TRUE(Active(r.lines[0]));
    const json& state = r.lines[2];
    // Compared with the score in the state line rather than a fixed number, so the check holds
    // whatever the run scored.
    EXPECT_EQ(r.lines[1]["text"], std::to_string(state["stats"]["scores"].get<int>()));
    EXPECT_EQ(state["stats"]["fouls"], 3);
    // A lost run leaves no saved score behind, unlike one left through the exit question.
    EXPECT_FALSE(state["prefs"].contains("Scores"));
    const auto log = r.lines[3].get<std::vector<std::string>>();
    EXPECT_NE(std::find(log.begin(), log.end(), "Конец Игры"), log.end());
    EXPECT_EQ(r.lines[4]["scene"], "ChooseTheGame");
}

// The rules page lies over the picture and reads the player's language from the tables; play
// starts from it as from the picture.
TEST(DialogDriverTest, RulesPageOpensOverTheInstructionsInEitherLanguage) {
    // Only the beginnings of the texts, so the rest of each rule can be reworded without touching
    // the test.
    const struct {
        const char* language;
        const char* misses;
        const char* modes;
    } cases[] = {
        {"English", "Three misses end the run", "Game A: bombs and lightning"},
        {"Russian", "Три промаха", "Игра А: бомбы и молнии"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const DriverResult r = RunLevel(R"(object WhatToDo/Rules
tap RulesOpen
frames 1
object WhatToDo/Rules
object RulesMisses
object RulesModes
tap RulesClose
frames 1
object WhatToDo/Rules
object WhatToDo
tap RulesOpen
frames 1
tap No
frames 1
object WhatToDo
state
)",
                                        "level_3", c.language);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 8u) << r.out;
        EXPECT_FALSE(Active(r.lines[0]));
        EXPECT_TRUE(Active(r.lines[1]));
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with".
        EXPECT_EQ(r.lines[2]["text"].get<std::string>().rfind(c.misses, 0), 0u) << r.lines[2];
        EXPECT_EQ(r.lines[3]["text"].get<std::string>().rfind(c.modes, 0), 0u) << r.lines[3];
        // Back returns to the picture without closing the instructions.
        EXPECT_FALSE(Active(r.lines[4]));
        EXPECT_TRUE(Active(r.lines[5]));
        // This No was tapped with the rules page open again: it closes the whole instructions, not
        // just the page.
        EXPECT_FALSE(Active(r.lines[6]));
        EXPECT_FLOAT_EQ(r.lines[7]["timeScale"].get<float>(), 1.0f);
    }
}

}  // namespace
