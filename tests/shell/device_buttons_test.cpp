// The Game A/B buttons, the on-screen controls and the start panel's OK on small fixtures, as
// the classic device and the menu use them.

#include <gtest/gtest.h>

#include <limits>

#include "engine/Render.h"
#include "shell/Conrols.h"
#include "shell/EngineFixture.h"
#include "shell/GameA.h"
#include "shell/GameB.h"
#include "shell/No.h"
#include "shell/OK.h"
#include "shell/Yes.h"
#include "state/Stats.h"

namespace {

using GameStats::Stats;
using shelltest::json;

// An object; `{}` for no components or children.
json Named(const std::string& name, json components = {}, bool active = true, json children = {}) {
    // An argument of {} arrives as JSON null, so it is replaced by an empty array; the components
    // and children of every object built here are then arrays.
    return {{"name", name},
            {"active", active},
            {"components", components.is_null() ? json::array() : components},
            {"children", children.is_null() ? json::array() : children}};
}

// The component type is the object's own name, and the letter only tells the label and question
// apart. The question, Yes and No start inactive, so the button begins closed with just its label
// showing.
json ModeButton(const std::string& name, const std::string& letter) {
    return Named(
        name, {{{"type", name}}}, true,
        {Named("Label" + letter), Named("Question" + letter, {}, false),
         Named("Yes", {{{"type", "Yes"}}}, false), Named("No", {{{"type", "No"}}}, false)});
}

class ModeButtonsTest : public shelltest::EngineTest {
protected:
    void SetUp() override {
        StartEngine();
        // The device scene comes first and is the one loaded; the empty level_1 is there for Yes
        // to load.
        LoadScenes({{"Device",
                     {Named("Main Camera", {{{"type", "Camera"}}}),
                      Named("Buttons", {}, true,
                            {Named("Backdrop", {}, false), ModeButton("GameA", "A"),
                             ModeButton("GameB", "B")})}},
                    {"level_1", json::array()}});
        Frames();
    }
    shell::GameA& gameA() { return Get<shell::GameA>("GameA"); }
    shell::GameB& gameB() { return Get<shell::GameB>("GameB"); }
    bool Shown(const std::string& path) { return Find(path).activeSelf(); }
    // True only when all three parts are shown, so expecting false proves that at least one is
    // hidden, not that all are. Each part's own flag is read, whatever its parents are.
    bool QuestionOpen(const std::string& button, const std::string& letter) {
        return Shown(button + "/Question" + letter) && Shown(button + "/Yes") &&
               Shown(button + "/No");
    }
    // Steps whole frames until game time reaches the mark, so it may overshoot by part of a frame.
    // Game time stands still at time scale 0, and this loop would then never end; tests that hold
    // the game call Frames instead.
    void RunUntil(float gameSeconds) {
        while (engine().time().time() < gameSeconds) {
            Frames();
        }
    }
};

// The lamp follows the whole second of game time: 4.2 falls in second 4, which is even and lights
// A, while 5.7 falls in second 5, which is odd and lights B.
TEST_F(ModeButtonsTest, LabelsTakeTurnsEachSecondAndGoDarkWhileHeld) {
    RunUntil(4.2f);
    EXPECT_TRUE(Shown("GameA/LabelA"));
    EXPECT_FALSE(Shown("GameB/LabelB"));
    RunUntil(5.7f);
    EXPECT_FALSE(Shown("GameA/LabelA"));
    EXPECT_TRUE(Shown("GameB/LabelB"));
    engine().time().SetTimeScale(0);
    Frames();
    EXPECT_FALSE(Shown("GameA/LabelA"));
    EXPECT_FALSE(Shown("GameB/LabelB"));
}

// A still menu sleeps until the turn passes: the lamps say when, and a frame then finds it.
TEST_F(ModeButtonsTest, LampsSayWhenTheirTurnPasses) {
    RunUntil(4.8f);
    const double due = engine().world().SecondsToNextWake(0.1);
    // From about 4.8 the turn passes at 5, so roughly 0.2 seconds remain.
    EXPECT_NEAR(due, 5 - engine().time().exactTime(), 1e-6);
    EXPECT_NEAR(gameB().UpdateDueIn().value_or(-1), due, 1e-6);
    engine().Frame({}, float(due + 0.001));  // the window wakes on the next whole millisecond
    EXPECT_FALSE(Shown("GameA/LabelA"));
    EXPECT_TRUE(Shown("GameB/LabelB"));
    // That frame ended about 0.001 past second 5, so the next turn, at 6, is 0.999 away.
    EXPECT_NEAR(engine().world().SecondsToNextWake(0.1), 0.999, 1e-4);

    engine().time().SetTimeScale(2);
    // The answer is in real seconds: at double speed 0.999 game seconds pass in about 0.4995.
    EXPECT_NEAR(gameA().UpdateDueIn().value_or(-1), 0.999 / 2, 1e-4);
    engine().time().SetTimeScale(0);  // the question is open: dark until it closes
    EXPECT_EQ(gameA().UpdateDueIn(), std::numeric_limits<double>::infinity());
    gameA().showsMode = true;  // the run's mode may change at any frame
    // Infinity above means no wake is needed for the lamp, while an empty value names no due time
    // at all; value_or(-1) in the earlier checks makes an empty value fail them.
    EXPECT_EQ(gameA().UpdateDueIn(), std::nullopt);
}

// On the device a run is on: its mode's lamp stays lit through every second and while held.
TEST_F(ModeButtonsTest, LampsThatShowTheModeLightOnlyTheRunsOwn) {
    gameA().showsMode = true;
    gameB().showsMode = true;
    for (const bool modeA : {true, false}) {
        SCOPED_TRACE(modeA ? "Game A" : "Game B");
        Stats::Of(engine()).isGameModeA = modeA;
        // Both marks are worked out before the loop body runs, so they lie a full second apart and
        // fall in one even and one odd second. A lamp that still took turns would fail at one of
        // them.
        for (const float at : {engine().time().time() + 0.6f, engine().time().time() + 1.6f}) {
            RunUntil(at);
            EXPECT_EQ(Shown("GameA/LabelA"), modeA);
            EXPECT_EQ(Shown("GameB/LabelB"), !modeA);
        }
        engine().time().SetTimeScale(0);
        Frames();
        EXPECT_EQ(Shown("GameA/LabelA"), modeA);
        EXPECT_EQ(Shown("GameB/LabelB"), !modeA);
        // Time must run again before the next mode, or RunUntil would never return.
        engine().time().SetTimeScale(1);
    }
}

TEST_F(ModeButtonsTest, QuestionHoldsTheGameAndNoRestoresItsSpeed) {
    // A speed other than the default 1 shows that No brings back the saved value and does not
    // simply reset it.
    engine().time().SetTimeScale(1.4f);
    Stats::Of(engine()).gameSpeed = 1.4f;
    gameA().OnPointerDown();
    EXPECT_TRUE(Shown("Buttons/Backdrop"));
    EXPECT_TRUE(QuestionOpen("GameA", "A"));
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(Stats::Of(engine()).gameSpeed, 0.0f);
    EXPECT_FALSE(Stats::Of(engine()).isControlsOn);

    // A second question cannot open over the first, nor overwrite the saved speed.
    engine().time().SetTimeScale(1);
    gameB().OnPointerDown();
    EXPECT_FALSE(QuestionOpen("GameB", "B"));
    // Puts back the hold that the open question had set, after running time only to give the
    // second press its chance.
    engine().time().SetTimeScale(0);

    Get<shell::No>("GameA/No").OnPointerDown();
    EXPECT_FALSE(Shown("Buttons/Backdrop"));
    EXPECT_FALSE(QuestionOpen("GameA", "A"));
    // Had the refused press on B saved its own speed, this would be 1.
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.4f);
    EXPECT_FLOAT_EQ(Stats::Of(engine()).gameSpeed, 1.4f);
    EXPECT_TRUE(Stats::Of(engine()).isControlsOn);
}

TEST_F(ModeButtonsTest, BackAnswersNoToTheOpenQuestion) {
    gameB().OnPointerDown();
    ASSERT_TRUE(QuestionOpen("GameB", "B"));
    KeyDown(engine::Key::Escape);
    EXPECT_FALSE(QuestionOpen("GameB", "B"));
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

// The two guards are tried one at a time: first paused with time running, then not paused with
// time stopped.
TEST_F(ModeButtonsTest, PressIsIgnoredWhilePausedOrHeld) {
    Stats::Of(engine()).isPaused = true;
    gameA().OnPointerDown();
    EXPECT_FALSE(QuestionOpen("GameA", "A"));
    Stats::Of(engine()).isPaused = false;
    engine().time().SetTimeScale(0);
    gameA().OnPointerDown();
    EXPECT_FALSE(QuestionOpen("GameA", "A"));
}

TEST_F(ModeButtonsTest, YesStartsANewRunInTheFirstLevel) {
    // Each value starts away from what a new run should have, so every check below sees a real
    // change. Unlike No, Yes must not bring back 1.4 but begin at 1, and pressing B must turn mode
    // A off.
    Stats::Of(engine()).scores = 57;
    Stats::Of(engine()).fouls = 2;
    Stats::Of(engine()).isGameModeA = true;
    engine().time().SetTimeScale(1.4f);
    Stats::Of(engine()).gameSpeed = 1.4f;
    gameB().OnPointerDown();
    Get<shell::Yes>("GameB/Yes").OnPointerDown();
    Frames();
    EXPECT_EQ(world().activeScene().name, "level_1");
    EXPECT_EQ(Stats::Of(engine()).scores, 0);
    EXPECT_EQ(Stats::Of(engine()).fouls, 0);
    EXPECT_FALSE(Stats::Of(engine()).isGameModeA);
    EXPECT_EQ(Stats::Of(engine()).gameSpeed, 1.0f);
    EXPECT_TRUE(Stats::Of(engine()).isControlsOn);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

class CameraSizingTest : public shelltest::EngineTest {};

TEST_F(CameraSizingTest, GameAKeepsA16By9WidthOnNarrowerScreens) {
    struct Case {
        int width, height;
        float size;
    };
    // The width shown is twice the size times the aspect. At 16:9 that is 2 x 5.402 x 1.778, about
    // 19.2; at 4:3 the size must grow to about 7.2 to show the same width. The 2:1 screen is wider
    // already and keeps 5.402.
    for (const Case& c : {Case{1920, 1080, 5.402f}, Case{2160, 1080, 5.402f},
                          Case{1440, 1080, 5.402f * 1.7777778f / 1.3333333f}}) {
        StartEngine("English", c.width, c.height);
        LoadObjects(
            {Named("Main Camera", {{{"type", "Camera"}}}), Named("GameA", {{{"type", "GameA"}}})});
        EXPECT_NEAR(Get<engine::Camera>("Main Camera").orthographicSize, c.size, 1e-4)
            << c.width << "x" << c.height;
    }
}

class StartPanelTest : public shelltest::EngineTest {
protected:
    void SetUp() override {
        StartEngine();
        // The panel starts at zero scale, so the full scale checked later shows that it was
        // opened.
        LoadObjects({{{"name", "Panel"},
                      {"scale", {0, 0, 1}},
                      {"children", {Named("OK", {{{"type", "OK"}}})}}},
                     Named("Control", {{{"type", "Conrols"}}}, true,
                           {Named("Released"), Named("Pressed", {}, false)})});
        Frames();
    }
    shell::OK& ok() { return Get<shell::OK>("Panel/OK"); }
};

TEST_F(StartPanelTest, OkHoldsTheGameUntilAPressIsReleasedOnIt) {
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(Find("Panel").transform().localScale(), (engine::Vec3{1, 1, 1}));

    ok().OnPointerDown();
    EXPECT_EQ(Find("Panel/OK").transform().localScale(), (engine::Vec3{0.9f, 0.9f, 0.9f}));
    // A release counts only if the pointer has stayed on the button since the press; here it
    // undoes the shrink but leaves the panel and the hold in place.
    ok().OnPointerExit();  // slid off before letting go
    ok().OnPointerUp();
    Frames();
    ASSERT_NE(world().FindAny("Panel"), nullptr);
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(Find("Panel/OK").transform().localScale(), (engine::Vec3{1, 1, 1}));

    ok().OnPointerDown();
    ok().OnPointerUp();
    Frames();
    EXPECT_EQ(world().FindAny("Panel"), nullptr);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

TEST_F(StartPanelTest, EscapeGoingUpClosesThePanel) {
    KeyDown(engine::Key::Escape);
    // The press alone must not close the panel; only the release does.
    ASSERT_NE(world().FindAny("Panel"), nullptr);
    KeyUp(engine::Key::Escape);
    Frames();
    EXPECT_EQ(world().FindAny("Panel"), nullptr);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

TEST_F(StartPanelTest, ControlShowsItsPressedPictureWhilePressed) {
    auto& control = Get<shell::Conrols>("Control");
    control.OnPointerDown();
    EXPECT_TRUE(Find("Control/Pressed").activeSelf());
    EXPECT_FALSE(Find("Control/Released").activeSelf());
    control.OnPointerUp();
    EXPECT_FALSE(Find("Control/Pressed").activeSelf());
    EXPECT_TRUE(Find("Control/Released").activeSelf());
}

}  // namespace
