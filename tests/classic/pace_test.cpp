// The device launcher's pace schedule, row by row, and the test launcher's quick opening.

#include <gtest/gtest.h>

#include <optional>

#include "classic/ClassicPace.h"

namespace {

using classic::PaceRow;
using classic::PaceRowFor;
using classic::PaceVariant;

// One expected result. A speed left out must be absent from the real row too: {120, 2.0f} fails if
// that row carries any speed, even 1.0.
struct Row {
    int score;
    std::optional<float> delay;  // nullopt: no row at all
    std::optional<float> speed = std::nullopt;
    // Compared with levelChangeUpToIndex; -1 stands for a row that changes no level. Score 200
    // expects 0: on the device the scene at build index 0 then moves on, while index 1 stays.
    int levelChangeUpTo = -1;
};

TEST(ClassicPace, FollowsItsTable) {
    // Scores up to 4, negative ones included, share one delay, but 5 has a row and 6 has none, so
    // neighbours are listed to pin the edges.
    const Row rows[] = {
        {-7, 6.0f},
        {0, 6.0f},
        {4, 6.0f},
        {5, 3.0f},
        {6, std::nullopt},
        {25, 2.5f},
        {50, 2.0f},
        {85, 1.5f},
        {100, 2.5f, 1.0f},
        {120, 2.0f},
        {150, 1.8f},
        {185, 1.4f},
        {199, std::nullopt},
        {200, 3.0f, 1.3f, 0},
        {225, 2.5f},
        {250, 2.0f},
        {285, 1.5f},
        {300, 5.0f, 1.4f},
        {305, 2.5f},
        {320, 1.5f},
        {327, 5.0f},
        {330, 1.5f},
        {335, 3.0f},
        {350, 1.7f},
        {385, 1.35f},
        {400, 4.0f, 1.6f, 1},
        {405, 3.0f},
        {425, 2.0f},
        {450, 1.5f},
        {485, 1.3f},
        {500, 2.0f},
        {525, 2.5f},
        {585, 2.0f},
        {600, 5.0f, 1.65f, 2},
        {605, 1.5f},
        {650, 3.0f},
        {685, 2.0f},
        {700, 4.0f, 1.65f},
        {705, 3.5f},
        {710, 3.0f},
        {725, 2.0f},
        {750, 1.4f},
        {785, 2.0f},
        {800, 2.5f, 1.8f, 3},
        {805, 1.5f},
        {810, 2.0f},
        {825, 1.75f},
        {850, 1.4f},
        {915, 1.55f},
        {999, std::nullopt},
        {1001, std::nullopt},
    };
    for (const Row& expected : rows) {
        const std::optional<PaceRow> row = PaceRowFor(expected.score, PaceVariant::Game);
        // An empty delay here means the whole row is absent. Score 1000 has a row without a delay,
        // so it would fail here and has its own test below.
        if (!expected.delay) {
            EXPECT_FALSE(row) << expected.score;
            continue;
        }
        ASSERT_TRUE(row) << expected.score;
        EXPECT_EQ(row->delay, expected.delay) << expected.score;
        EXPECT_EQ(row->speed, expected.speed) << expected.score;
        EXPECT_EQ(row->levelChangeUpToIndex, expected.levelChangeUpTo) << expected.score;
        EXPECT_FALSE(row->ending) << expected.score;
        EXPECT_FALSE(row->forceTimeScaleOne) << expected.score;
    }
}

TEST(ClassicPace, TheEndingLeavesTheDelay) {
    for (const PaceVariant variant : {PaceVariant::Game, PaceVariant::Test}) {
        const std::optional<PaceRow> row = PaceRowFor(1000, variant);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->ending);
        // The row exists but its delay is empty, which a caller must tell apart from having no
        // row.
        EXPECT_FALSE(row->delay);
        EXPECT_FALSE(row->speed);
    }
}

TEST(ClassicPace, TheTestLauncherOpensQuicklyAndKeepsTheRest) {
    const auto opening = PaceRowFor(3, PaceVariant::Test);
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->delay, 0.3f);
    EXPECT_TRUE(opening->forceTimeScaleOne);
    EXPECT_FALSE(opening->speed);  // the time scale only, not the run's speed
    // The game variant gives 3.0 at this score.
    EXPECT_EQ(PaceRowFor(5, PaceVariant::Test)->delay, 1.0f);
    // Checked against the game's rows, not literals, so retuning a shared row needs new numbers
    // only in the table above. At 200 the test row still carries level change index 0.
    for (const int score : {25, 100, 200, 400, 600, 700, 800, 915}) {
        const auto game = PaceRowFor(score, PaceVariant::Game);
        const auto test = PaceRowFor(score, PaceVariant::Test);
        ASSERT_TRUE(test) << score;
        EXPECT_EQ(test->delay, game->delay) << score;
        EXPECT_EQ(test->speed, game->speed) << score;
        EXPECT_EQ(test->levelChangeUpToIndex, game->levelChangeUpToIndex) << score;
    }
}

}  // namespace
