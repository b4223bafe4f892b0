// Outcomes the field applies: the hold after a miss and the end of a run, glue layers, hearts.
#include "field/level_fixture.h"

namespace fieldtest {
namespace {

using GameStats::Stats;

// Chute that MissAnEgg rolls down. It has to be one the wolf does not face at the start, or the
// egg is caught and no miss is counted.
constexpr int LD = 0;

class OutcomeTest : public LevelTest {
protected:
    void StartPlaying(int level = 1) {
        StartLevel(level);
        NoLaunches();
        CloseInstructions();
        Frames(1);
    }
    // Rolls an egg down a chute the wolf does not face and runs until it is missed.
    void MissAnEgg() {
        // Compared against the count at the start, because runs here may begin with misses already
        // standing.
        const int before = Stats::Of(engine()).fouls;
        Roll("Egg", LD);
        // The cap of 600 frames turns an egg that is never missed into a failed assertion below
        // instead of an endless loop.
        for (int frame = 0; frame < 600 && Stats::Of(engine()).fouls == before; ++frame) {
            Frames(1);
        }
        ASSERT_EQ(Stats::Of(engine()).fouls, before + 1);
    }
    // Finds an item by its exact name, the kind plus "(Clone)". The level must be started first,
    // since the fallback takes the front of the list, which must not be empty.
    engine::GameObject& AnyCopy(const std::string& kind) {
        for (auto& item : field().eggsOnScene) {
            if (item->name() == kind + "(Clone)") {
                return *item;
            }
        }
        // A fatal assertion cannot be used in a function that returns a reference, so the failure
        // is recorded and some item is still handed back.
        ADD_FAILURE() << kind;
        return *field().eggsOnScene.front();
    }
};

TEST_F(OutcomeTest, MissHoldsTwoSecondsThenEndsTheRunOnceThreeOrMoreMissesStand) {
    struct Case {
        int missesBefore;
        bool ends;
    };
    // 3 and 4 before the miss: a run resumed or continued past the last miss still ends.
    for (const Case c :
         {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE("misses before " + std::to_string(c.missesBefore));
        startRun.fouls = c.missesBefore;
        startRun.scores = 37;
        StartPlaying();
        MissAnEgg();
        // The hold stops the falling through this flag alone; the time scale stays at 1.
        EXPECT_FALSE(field().isEggsFalling);
        EXPECT_FLOAT_EQ(clock().timeScale(), 1.0f);
        // The two waits bracket the end of the hold: 1.9 s is just short of two seconds, and 0.15
        // s more makes 2.05 s, just past it.
        Seconds(1.9f);
        EXPECT_FALSE(Shown("LosePanel"));
        EXPECT_FALSE(field().isEggsFalling);
        Seconds(0.15f);
        EXPECT_EQ(Shown("LosePanel"), c.ends);
        EXPECT_EQ(field().gameOver, c.ends);
        EXPECT_EQ(field().isEggsFalling, !c.ends);
        if (c.ends) {
            EXPECT_EQ(Text("LosePanel/FinalScores"), "37");
            EXPECT_FALSE(engine().store().HasKey("Scores"));
            EXPECT_TRUE(Played(Sounds(), "Fail"));
            const auto lines = engine().log().TakeLines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), "Конец Игры"), lines.end());
        }
    }
}

TEST_F(OutcomeTest, PauseTapDuringTheLastHoldDoesNotKeepALostRunFalling) {
    // Two misses stand, so the one below is the third and ends the run.
    startRun.fouls = 2;
    StartPlaying();
    MissAnEgg();
    Tap("Pause");  // resumes falling during the hold
    Frames(2);
    EXPECT_TRUE(field().isEggsFalling);
    Seconds(2.1f);
    EXPECT_TRUE(field().gameOver);
    EXPECT_FALSE(field().isEggsFalling);
    // Called to drop the sounds recorded so far, the first "Fail" among them, so the check below
    // hears only a second one.
    Sounds();
    Seconds(8.0f);
    EXPECT_FALSE(Played(Sounds(), "Fail"));  // the run ended once
}

TEST_F(OutcomeTest, LosePanelAnswersOnlyOnceScaledInAndStartsOverOrLeaves) {
    struct Case {
        const char* answer;
        const char* scene;
        int scoresAfter;
    };
    // Yes starts level 1 over from nothing; No goes to the menu and keeps the score of 52.
    for (const Case c :
         {Case{"LosePanel/Yes", "level_1", 0}, Case{"LosePanel/No", "ChooseTheGame", 52}}) {
        SCOPED_TRACE(c.answer);
        startRun.scores = 52;
        startRun.fouls = 2;
        StartPlaying(1);
        MissAnEgg();
        Seconds(2.05f);
        ASSERT_TRUE(Shown("LosePanel"));
        Tap(c.answer);  // still scaling in
        EXPECT_FALSE(Shown("Loading"));
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(Object("LosePanel").transform().localScale().x, 1.0f);
        Tap(c.answer);
        EXPECT_TRUE(Shown("Loading"));
        // With Yes the scene name stays "level_1", so only the vanished loading screen tells that
        // the load is done; with No the name changes. The cap ends the wait if neither happens.
        for (int frame = 0;
             frame < 120 && world().activeScene().name == "level_1" && Shown("Loading"); ++frame) {
            Frames(1);
        }
        EXPECT_EQ(world().activeScene().name, c.scene);
        EXPECT_EQ(Stats::Of(engine()).scores, c.scoresAfter);
        // Starting over clears the misses too, while leaving keeps them with the new one added: 2
        // + 1 = 3.
        EXPECT_EQ(Stats::Of(engine()).fouls, c.scoresAfter == 0 ? 0 : 3);
        EXPECT_FLOAT_EQ(clock().timeScale(), 1.0f);
    }
}

TEST_F(OutcomeTest, BackOnTheLosePanelDoesNothingButDeclinesAShownOffer) {
    for (const bool offerShown : {false, true}) {
        SCOPED_TRACE(offerShown ? "offer shown" : "no offer");
        startRun.fouls = 2;
        StartPlaying();
        MissAnEgg();
        // Covers the two-second hold and the time the panel needs to scale in.
        Seconds(2.5f);
        ASSERT_TRUE(Shown("LosePanel"));
        Object("RewardPanel").SetActive(offerShown);
        // Drops the "Fail" of the run's own end, so one heard after Escape can only come from
        // declining the offer.
        Sounds();
        KeyDown(engine::Key::Escape);
        Frames(2);
        EXPECT_FALSE(Shown("Dialog")) << "no exit question";
        EXPECT_FALSE(Shown("RewardPanel"));
        EXPECT_TRUE(Shown("LosePanel"));
        EXPECT_EQ(Played(Sounds(), "Fail"), offerShown) << "declining ends the run again";
        EXPECT_EQ(world().activeScene().name, "level_1");
    }
}

TEST_F(OutcomeTest, GlueLayersStackAndComeOffByHalfEach) {
    startRun.scores = 10;  // not on the pace schedule
    StartPlaying();
    field::MainScript& f = field();
    f.gameSpeed = 1.6f;
    Frames(1);
    engine::GameObject& glue = AnyCopy("Glue");

    // Each layer takes 0.5 off the speed: 1.6 to 1.1, then 1.1 to 0.6.
    f.Picked(glue);
    EXPECT_NEAR(f.gameSpeed, 1.1f, 1e-5f);
    EXPECT_TRUE(Shown("GlueOverlay"));
    // Sets the two jars 5 s apart, so their 12 s run out one after the other and each layer can be
    // seen coming off.
    GameSeconds(5);
    f.Picked(glue);
    EXPECT_NEAR(f.gameSpeed, 0.6f, 1e-5f);
    EXPECT_EQ(f.glueLayers, 2);
    Frames(1);
    f.Picked(glue);  // at 0.6 no further layer
    EXPECT_NEAR(f.gameSpeed, 0.6f, 1e-5f);
    EXPECT_EQ(f.glueLayers, 2);

    GameSeconds(7.1f);  // the first jar's 12 s are over
    EXPECT_NEAR(f.gameSpeed, 1.1f, 1e-5f);
    EXPECT_TRUE(Shown("GlueOverlay"));
    // The second jar is now about 7.1 + 5 = 12.1 s old and gives back its half. The refused third
    // pick gives nothing back, or the speed would end above 1.6.
    GameSeconds(5);
    EXPECT_NEAR(f.gameSpeed, 1.6f, 1e-5f);
    EXPECT_EQ(f.glueLayers, 0);
    EXPECT_FALSE(Shown("GlueOverlay"));
    EXPECT_EQ(Stats::Of(engine()).scores, 10);
}

TEST_F(OutcomeTest, HeartTakesBackOneMissButNeverGoesBelowNone) {
    // With no miss standing the count stays at 0; with two it drops to 1.
    for (const auto& [before, after] : {std::pair{0, 0}, std::pair{2, 1}}) {
        startRun.fouls = before;
        StartPlaying();
        field().Picked(AnyCopy("Heart"));
        EXPECT_EQ(Stats::Of(engine()).fouls, after);
        EXPECT_TRUE(Played(Sounds(), "Life"));
        EXPECT_TRUE(field().isEggsFalling);
    }
}

TEST_F(OutcomeTest, AnItemActsOnTheKindItsTemplateDeclaresWhateverItsName) {
    struct Case {
        const char* copyOf;
        const char* renamedTo;
        int scores, fouls;  // after a catch, from 10 and 1
        const char* sound;
    };
    // Each new name belongs to another kind, so acting by name would show: a heart taken for a
    // bomb would leave 2 misses instead of 0.
    for (const Case c : {Case{"Heart", "Bomb(Clone)", 10, 0, "Life"},
                         Case{"Bomb", "Egg(Clone)", 10, 2, "Explosion"},
                         Case{"Egg", "Heart(Clone)", 11, 1, "Pick"}}) {
        SCOPED_TRACE(c.copyOf);
        startRun.scores = 10;
        startRun.fouls = 1;
        StartPlaying();
        engine::GameObject& item = AnyCopy(c.copyOf);
        // Renamed only after the lookup, because AnyCopy searches by name.
        item.SetName(c.renamedTo);
        field().Picked(item);
        EXPECT_EQ(Stats::Of(engine()).scores, c.scores);
        EXPECT_EQ(Stats::Of(engine()).fouls, c.fouls);
        EXPECT_TRUE(Played(Sounds(), c.sound));
    }
}

TEST_F(OutcomeTest, CatchesSpeedUpUntilTheTopSpeed) {
    startRun.scores = 10;
    StartPlaying();
    field::MainScript& f = field();
    engine::GameObject& egg = AnyCopy("Egg");
    // No frame runs between the catches, so the pace step, which works within a frame, cannot set
    // the speed on the way. The score goes from 10 to 90.
    for (int n = 0; n < 80; ++n) {
        f.Picked(egg);
    }
    EXPECT_EQ(Stats::Of(engine()).scores, 90);
    EXPECT_NEAR(f.gameSpeed, 2.36f, 0.011f);
}

}  // namespace
}  // namespace fieldtest
