// A seed fixes a whole run: the same seed plays the same run frame for frame, another seed
// another one.
#include <gtest/gtest.h>

#include "bot/BotRun.h"

namespace {

std::string Timeline(const std::string& prelude, unsigned seed) {
    const auto r = bot_test::Sampled(prelude, 120, 10, seed);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

TEST(BotDeterminism, SameSeedSameRun) {
    for (const std::string& prelude : {support::FieldRun(false), support::ClassicRun(true)}) {
        SCOPED_TRACE(prelude);
        const std::string first = Timeline(prelude, 21);
        EXPECT_EQ(first, Timeline(prelude, 21));
        EXPECT_NE(first, Timeline(prelude, 22));
    }
}

}  // namespace
