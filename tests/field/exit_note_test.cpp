// The note under the in-game exit question says what the next launch does with the run.
#include "field/level_fixture.h"

namespace fieldtest {
namespace {

using GameStats::Stats;

class ExitNoteTest : public LevelTest {};

TEST_F(ExitNoteTest, SaysTheLevelTheRunResumesAtOrThatItIsNotKept) {
    struct Case {
        int scores;  // the run's score as its level starts
        int level;
        const char* language;
        const char* note;
        const char* plaque;
    };
    const Case cases[] = {
        {0, 1, "English", "Below 200 points the game is not saved",
         "field/extra/plaque_notice.svg"},
        {199, 1, "Russian", "До 200 очков игра не сохраняется", "field/extra/plaque_notice.svg"},
        {450, 3, "English", "Saved: next time you start at level 3", "field/extra/plaque.svg"},
        {200, 2, "Russian", "Игра сохранена: продолжите с уровня 2", "field/extra/plaque.svg"},
        {1001, 5, "Russian", "Игра сохранена: продолжите с уровня 5", "field/extra/plaque.svg"},
    };
    for (const Case& c : cases) {
        startRun = {};
        startRun.scores = c.scores;
        StartLevel(c.level, c.language);
        CloseInstructions();
        Frames(1);
        KeyDown(engine::Key::Escape);
        ASSERT_TRUE(Shown("Adv")) << c.scores;
        EXPECT_EQ(Text("Adv/Note"), c.note) << c.scores;
        EXPECT_EQ(Object("Adv").GetComponent<engine::SpriteRenderer>()->sprite->path, c.plaque)
            << c.scores;
    }
}

TEST_F(ExitNoteTest, FollowsTheRunWhenTheQuestionOpensAgain) {
    startRun.scores = 199;
    StartLevel(1);
    CloseInstructions();
    Frames(1);
    KeyDown(engine::Key::Escape);
    ASSERT_EQ(Text("Adv/Note"), "Below 200 points the game is not saved");
    KeyDown(engine::Key::Escape);
    ASSERT_FALSE(Shown("Adv"));
    Stats::Of(engine()).scores = 200;  // as the catch that reaches the next level leaves it
    KeyDown(engine::Key::Escape);
    EXPECT_EQ(Text("Adv/Note"), "Saved: next time you start at level 2");
}

}  // namespace
}  // namespace fieldtest
