// The pace schedule: level changes with their save points, and the ending at 1000.
#include "field/level_fixture.h"

namespace fieldtest {
namespace {

using GameStats::Stats;

// Puts the score one short of a schedule row, catches one egg and lets a frame run, because the
// pace step acts in the frame after the catch. It then checks the save, the level change and the
// pace the new level takes up, or the ending at 1000. CatchOneEgg hands Picked the first item that
// is not a bomb, lightning, heart or glue, whether or not it is rolling, and does nothing if there
// is none.
class PaceTest : public LevelTest {
protected:
    void CatchOneEgg() {
        for (auto& item : field().eggsOnScene) {
            if (item->name() != "Bomb(Clone)" && item->name() != "Lightning(Clone)" &&
                item->name() != "Heart(Clone)" && item->name() != "Glue(Clone)") {
                field().Picked(*item);
                return;
            }
        }
    }
};

TEST_F(PaceTest, EachLevelRowSavesAndLoadsTheNextLevelOnce) {
    struct Case {
        int level, row;
        float delay, speed;
        const char* next;
    };
    for (const Case c :
         {Case{1, 200, 3.0f, 1.3f, "level_2"}, Case{2, 400, 4.0f, 1.6f, "level_3"},
          Case{3, 600, 5.0f, 1.65f, "level_4"}, Case{4, 800, 2.5f, 1.8f, "level_5"}}) {
        SCOPED_TRACE(c.next);
        startRun.isGameModeA = true;
        startRun.scores = c.row - 1;
        startRun.fouls = 1;
        StartLevel(c.level);
        CloseInstructions();
        Frames(1);
        CatchOneEgg();
        Frames(1);  // the pace step saves and asks for the next level, loaded at the frame's end
        ASSERT_EQ(world().activeScene().name, c.next);
        EXPECT_EQ(engine().store().GetInt("Scores", -1), c.row);
        EXPECT_EQ(engine().store().GetInt("Fouls", -1), 1);
        EXPECT_EQ(engine().store().GetInt("GameMode", -1), 0);
        EXPECT_EQ(Stats::Of(engine()).scores, c.row);

        // The new level applies the same row again without loading anything.
        Frames(1);
        CloseInstructions();
        Frames(3);
        EXPECT_FALSE(world().hasPendingLoad());
        EXPECT_EQ(world().activeScene().name, c.next);
        EXPECT_FLOAT_EQ(field().delay, c.delay);
        EXPECT_FLOAT_EQ(clock().timeScale(), c.speed);
    }
}

TEST_F(PaceTest, ScoreOffTheScheduleKeepsThePace) {
    startRun.scores = 41;
    StartLevel(1);
    CloseInstructions();
    Frames(1);
    field().delay = 0.7f;
    field().gameSpeed = 1.23f;
    Frames(2);
    EXPECT_FLOAT_EQ(field().delay, 0.7f);
    EXPECT_FLOAT_EQ(clock().timeScale(), 1.23f);
}

TEST_F(PaceTest, ThousandPlaysTheEndingAndHoldsTheGameAt1001) {
    startRun.scores = 999;
    StartLevel(5);
    CloseInstructions();
    Frames(1);
    CatchOneEgg();
    Frames(1);
    EXPECT_EQ(Stats::Of(engine()).scores, 1001);
    EXPECT_EQ(Text("Scores"), "1001");
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_FALSE(field().isEggsFalling);
    EXPECT_FLOAT_EQ(clock().timeScale(), 0.0f);
    ASSERT_EQ(movie().played, std::vector<std::string>{"Clip.mp4"});
    EXPECT_EQ(movie().background, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(engine().store().GetInt("Scores"), 999) << "the ending makes no save point";

    // The first tap puts away the panel over the rest; the pause button then lets play go on
    // at the last pace.
    Tap("Pause");
    Tap("Pause");
    EXPECT_TRUE(field().isEggsFalling);
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FLOAT_EQ(clock().timeScale(), field().gameSpeed);
    EXPECT_EQ(movie().played.size(), 1u);
}

}  // namespace
}  // namespace fieldtest
