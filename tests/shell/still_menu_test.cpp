// The real menu left alone until its music has faded: everything on it says when it next
// changes, so a still window sleeps until the lamps' turn instead of waking for every frame's
// Update; a tap wakes it and it is still again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/World.h"
#include "support/FrameLoop.h"
#include "support/GameEngine.h"

namespace {

constexpr int kMenu = 2;
constexpr double kUndeclared = 0.1;  // a wake this soon is an Update that said nothing

class StillMenu : public ::testing::Test, protected support::FrameLoop {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.language = "English";
        config.seed = 5;
        engine_ = support::StartGame(config);
        Attach(*engine_);
        ASSERT_TRUE(engine_->world().LoadSceneNow("main", kMenu));
    }
    ~StillMenu() override { engine_.reset(); }

    double NextWake() const { return engine_->world().SecondsToNextWake(kUndeclared); }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(StillMenu, SleepsUntilTheLampsTurnOnceItsMusicHasFaded) {
    Seconds(2);
    EXPECT_LE(NextWake(), kUndeclared);  // the music plays and eases
    Seconds(62);
    const double wake = NextWake();
    EXPECT_GT(wake, kUndeclared);
    EXPECT_LE(wake, 1.0);

    // A tap brings the music back; left alone again, the menu is as still as before.
    Tap("GameA");
    Tap("No");
    Seconds(1);
    EXPECT_LE(NextWake(), kUndeclared);
    Seconds(62);
    EXPECT_GT(NextWake(), kUndeclared);
}

}  // namespace
