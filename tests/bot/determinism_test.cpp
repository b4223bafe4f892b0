// A seed fixes a whole run: the same seed plays the same run frame for frame, another seed
// another one, and a run plays the same with another game running beside it in the process.
#include <gtest/gtest.h>

#include <memory>

#include "bot/InProcessGame.h"
#include "support/Driver.h"

namespace {

constexpr int kSamples = 12;
const std::string kStep = "run 10\nstate\n";  // a sample every 10 s of play

std::string Alone(const std::string& prelude, unsigned seed) {
    bot_test::InProcessGame game(seed);
    game.Run(prelude + "state\n");
    for (int i = 0; i < kSamples; ++i) {
        game.Run(kStep);
    }
    return game.printed();
}

TEST(BotDeterminism, SameSeedSameRunAloneOrBesideAnotherGame) {
    for (const std::string& prelude : {support::FieldRun(false), support::ClassicRun(true)}) {
        SCOPED_TRACE(prelude);
        const std::string first = Alone(prelude, 21);
        EXPECT_NE(first, Alone(prelude, 22));

        // Two engines in one process on the same seed, their frames interleaved.
        auto a = std::make_unique<bot_test::InProcessGame>(21);
        auto b = std::make_unique<bot_test::InProcessGame>(21);
        a->Run(prelude + "state\n");
        b->Run(prelude + "state\n");
        for (int i = 0; i < kSamples; ++i) {
            a->Run(kStep);
            b->Run(kStep);
        }
        EXPECT_EQ(a->printed(), first);
        EXPECT_EQ(b->printed(), first);
    }
}

// The binary plays what the in-process game plays: the game keeps no state outside its engine
// that a second engine or a fresh process would see differently.
TEST(BotDeterminism, TheBinaryPlaysTheInProcessRun) {
    const std::string prelude = support::FieldRun(true);
    std::string script = prelude + "state\n";
    for (int i = 0; i < 3; ++i) {
        script += kStep;
    }
    support::TempFolder data;
    const auto binary =
        support::RunDriver(script + "quit\n", support::WithData(data, {"--seed", "5"}));
    ASSERT_EQ(binary.exitCode, 0) << binary.err;

    bot_test::InProcessGame before(9);  // an engine that came and went first
    before.Run(prelude + kStep);
    bot_test::InProcessGame game(5);
    game.Run(script);
    EXPECT_EQ(game.printed(), binary.out);
}

}  // namespace
