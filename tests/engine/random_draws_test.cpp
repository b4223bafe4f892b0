// The draws of a seed are the engine's own, not a standard library's: these are what the
// desktop and the browser builds both draw, so a change here changes every recorded run.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"

namespace {

TEST(RandomDraws, ASeedDrawsTheSameNumbersOnEveryBuild) {
    engine::Random random(20270103);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) {
        ints.push_back(random.Range(0, 4));
    }
    const float unit = random.Range(0.0f, 1.0f);
    const int wide = random.Range(-2'000'000'000, 2'000'000'000);
    EXPECT_EQ(ints, (std::vector<int>{0, 1, 0, 2, 0, 3, 2, 1}));
    EXPECT_EQ(unit, 0x1.d4aa3p-1f);
    EXPECT_EQ(wide, 1167684394);
}

TEST(RandomDraws, DrawsStayInTheirRanges) {
    engine::Random random(7);
    for (int i = 0; i < 10000; ++i) {
        const int d = random.Range(-3, 5);
        ASSERT_TRUE(d >= -3 && d < 5) << d;
        const float f = random.Range(2.0f, 2.5f);
        ASSERT_TRUE(f >= 2.0f && f < 2.5f) << f;
    }
    EXPECT_EQ(random.Range(5, 5), 5);
}

}  // namespace
