// The panel after the ending movie: the run's time, misses and best score over the rest.
#include "engine/Render.h"
#include "engine/Store.h"
#include "field/EndingCelebration.h"
#include "field/level_fixture.h"

namespace fieldtest {
namespace {

using GameStats::Stats;

// Plays a level up to just before its next step, hands one pooled item to the field as a catch,
// and reads the outcome from the scene's texts and sprites or from RunSeconds in the store. A
// frame is about a sixtieth of a second, so 150 frames are 2.5 s of play. StartLevel makes a new
// engine each time, so startRun has to be filled before it and store values set after it.
class CelebrationTest : public LevelTest {
protected:
    // Gives Picked a copy straight from the pool, without a launch, and returns after the first so
    // that exactly one catch is scored.
    void CatchOneEgg() {
        for (auto& item : field().eggsOnScene) {
            if (item->name() == "Cog(Clone)") {
                field().Picked(*item);
                return;
            }
        }
        ADD_FAILURE() << "no cog in the pool";
    }
    // A missing renderer or sprite gives an empty path, so the comparison fails instead of the
    // test crashing.
    std::string SpriteOf(std::string_view path) {
        const auto* renderer = Object(path).GetComponent<engine::SpriteRenderer>();
        return renderer && renderer->sprite ? renderer->sprite->path : "";
    }
};

TEST_F(CelebrationTest, AfterTheMovieThePanelSumsUpTheRunUntilATap) {
    const struct {
        const char* language;
        const char* time;
        const char* misses;
        const char* best;
    } cases[] = {
        {"English", "Time: 0:02", "Misses: 2", "Best: 1500"},
        {"Russian", "Время: 0:02", "Промахи: 2", "Рекорд: 1500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // One catch short of the ending.
        startRun.scores = 999;
        startRun.fouls = 2;
        StartLevel(5, c.language);
        // Well above 999, so the panel has to show the stored record and not this run's score.
        engine().store().SetInt("Record", 1500);
        Frames(90);  // the instructions hold the game: this time does not count
        CloseInstructions();
        // 2.5 s of play, shown as 0:02. If the 90 frames before were counted too, it would be 4 s
        // and 0:04.
        Frames(150);
        NoLaunches();
        EXPECT_FALSE(Shown("Celebration"));
        EXPECT_EQ(SpriteOf("Rabbit"), "field/common/robo_rabbit.svg");
        CatchOneEgg();
        Frames(2);  // the ending, then the first frame after the movie
        ASSERT_TRUE(Shown("Celebration"));
        EXPECT_EQ(Text("Celebration/RunTime"), c.time);
        EXPECT_EQ(Text("Celebration/Misses"), c.misses);
        EXPECT_EQ(Text("Celebration/Best"), c.best);
        EXPECT_EQ(SpriteOf("Rabbit"), "field/common/rabbit.svg") << "the freed rabbit is back";
        EXPECT_TRUE(Shown("PausePanel"));

        // A tap anywhere, even on the pause button, only puts the panel away.
        Tap("Pause");
        EXPECT_FALSE(Shown("Celebration"));
        EXPECT_TRUE(Shown("PausePanel"));
        EXPECT_FLOAT_EQ(clock().timeScale(), 0.0f);
        Frames(60);
        EXPECT_FALSE(Shown("Celebration")) << "once a run";
    }
}

TEST_F(CelebrationTest, TheRunsTimeGoesOnFromLevelToLevelAndANewRunStartsAtZero) {
    startRun.scores = 199;
    StartLevel(1);
    CloseInstructions();
    Frames(150);
    field().Picked(*field().eggsOnScene.front());
    Frames(2);  // level 2 loads: its watch takes over
    ASSERT_EQ(world().activeScene().name, "level_2");
    EXPECT_NEAR(engine().store().GetFloat("RunSeconds"), 2.5f, 0.05f);
    CloseInstructions();
    Frames(60);
    world().LoadScene("level_2");
    Frames(1);
    // The 2.5 s from level_1 plus 60 frames, 1 s, played here: reloading a level keeps the time
    // too.
    EXPECT_NEAR(engine().store().GetFloat("RunSeconds"), 3.5f, 0.05f);

    // The instructions stay open in both loads of level_1, so these frames add nothing and the
    // stored time is exactly 0, not 3.5.
    Stats::Of(engine()).scores = 0;
    world().LoadScene("level_1");
    Frames(2);
    world().LoadScene("level_1");
    Frames(1);
    EXPECT_FLOAT_EQ(engine().store().GetFloat("RunSeconds"), 0.0f) << "held at the instructions";
}

TEST(CelebrationClock, ReadsMinutesAndSecondsAndHoursPastAnHour) {
    // Fractions are cut, not rounded: 59.9 gives 0:59. 3662 is 3600 + 60 + 2, hence 1:01:02, and a
    // negative time reads as zero.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0:00"}, {59.9f, "0:59"}, {61.0f, "1:01"}, {3662.0f, "1:01:02"}, {-3.0f, "0:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(field::EndingCelebration::ClockText(seconds), text) << seconds;
    }
}

}  // namespace
}  // namespace fieldtest
