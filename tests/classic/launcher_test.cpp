// The device launcher on the real device scenes: its pace, its chutes, its pool, the level
// change, the ending, the rabbit and the quick test variant.

#include <set>

#include "classic/device_fixture.h"

namespace {

using devicetest::DeviceTest;
using devicetest::Stats;

class Launcher : public DeviceTest {
protected:
    // Game-clock times of the next `n` launches of the scene's launcher.
    std::vector<float> LaunchTimes(int n) {
        std::vector<float> times;
        float last = launcher().time;
        while (int(times.size()) < n) {
            Seconds(0.05f);
            if (launcher().time != last) {
                last = launcher().time;
                times.push_back(last);
            }
        }
        return times;
    }
};

TEST_F(Launcher, WaitsItsDelayByTheScoreAndHoldsWhileTheStartPanelIsUp) {
    StartDevice(0);
    const float before = clock().time();
    Seconds(10);  // the start panel holds the game: no launch, no clock
    EXPECT_EQ(clock().time(), before);
    EXPECT_TRUE(ActiveCopies("classic_egg").empty());
    ReleaseStartPanel();
    EXPECT_EQ(clock().timeScale(), 1.0f);

    // Scores 0 to 4: six seconds apart.
    const auto opening = LaunchTimes(3);
    EXPECT_NEAR(opening[2] - opening[1], 6.0f, 0.06f);
    EXPECT_NEAR(opening[1] - opening[0], 6.0f, 0.06f);

    // At 85 the delay is 1.5 s; at 100 the speed is forced back to 1 on every frame.
    Stats::Of(engine()).scores = 85;
    Frames(1);
    EXPECT_EQ(launcher().delay, 1.5f);
    Stats::Of(engine()).scores = 100;
    clock().SetTimeScale(0.7f);
    Stats::Of(engine()).gameSpeed = 0.7f;
    Frames(1);
    EXPECT_EQ(launcher().delay, 2.5f);
    EXPECT_EQ(clock().timeScale(), 1.0f);
    EXPECT_EQ(Stats::Of(engine()).gameSpeed, 1.0f);
}

TEST_F(Launcher, GameABarsTheChuteOfItsMissCountForPlainItemsOnly) {
    startRun.isGameModeA = true;
    StartDevice(0);
    ReleaseStartPanel();
    OnlyLaunch({"classic_egg", "classic_bomb"});
    Stats::Of(engine()).fouls = 2;  // bars chute 3, RD
    std::multiset<std::string> eggs, bombs;
    for (int i = 0; i < 120; ++i) {
        launcher().delay = 0;
        Frames(1);
    }
    for (auto* e : ActiveCopies("classic_egg")) {
        eggs.insert(RollOf(*e));
    }
    for (auto* b : ActiveCopies("classic_bomb")) {
        bombs.insert(RollOf(*b));
    }
    EXPECT_GT(eggs.size(), 30u);
    EXPECT_EQ(eggs.count("RD"), 0u);
    EXPECT_GT(eggs.count("LD") * eggs.count("LU") * eggs.count("RU"), 0u);
    EXPECT_GT(bombs.count("RD"), 0u);
}

TEST_F(Launcher, GameBSendsOneOrTwoBombsOnDistinctChutes) {
    startRun.isGameModeA = false;
    StartDevice(0);
    ReleaseStartPanel();
    OnlyLaunch({"classic_bomb"});
    std::set<std::size_t> counts;
    for (int i = 0; i < 40; ++i) {
        LaunchNow();
        Frames(1);
        const auto bombs = ActiveCopies("classic_bomb");
        std::set<std::string> chutes;
        for (auto* b : bombs) {
            chutes.insert(RollOf(*b));
        }
        ASSERT_EQ(chutes.size(), bombs.size());
        counts.insert(bombs.size());
        for (auto* b : bombs) {
            launcher().KillEgg(*b);  // back to the pool: the next draw reuses them
        }
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2}));
}

TEST_F(Launcher, ReusesAFinishedItemOfTheSameKindFromTheLowestSlot) {
    StartDevice(0);
    ReleaseStartPanel();
    OnlyLaunch({"classic_egg"});
    LaunchNow();
    Frames(1);
    LaunchNow();
    Frames(1);
    auto eggs = ActiveCopies("classic_egg");
    ASSERT_EQ(eggs.size(), 2u);
    launcher().KillEgg(*eggs[1]);
    launcher().KillEgg(*eggs[0]);
    EXPECT_EQ(launcher().deadEggs[0].get(), eggs[1]);
    EXPECT_FALSE(eggs[0]->activeSelf());

    // Another kind is copied anew although eggs wait in the pool.
    OnlyLaunch({"classic_heart"});
    LaunchNow();
    Frames(1);
    EXPECT_EQ(ActiveCopies("classic_heart").size(), 1u);
    EXPECT_TRUE(launcher().deadEggs[0]);

    // An egg launch takes slot 0 and rolls the chute drawn for it, whole again.
    OnlyLaunch({"classic_egg"});
    LaunchNow();
    Frames(1);
    EXPECT_TRUE(eggs[1]->activeSelf());
    EXPECT_FALSE(launcher().deadEggs[0]);
    EXPECT_EQ(launcher().deadEggs[1].get(), eggs[0]);
    EXPECT_TRUE(eggs[1]->child(0).activeSelf());
    EXPECT_FALSE(eggs[1]->child(1).activeSelf());
    const auto* player = eggs[1]->GetComponent<engine::Animation>();
    ASSERT_TRUE(player->isPlaying());
    EXPECT_EQ(player->playingClip(), player->clip.get());
}

TEST_F(Launcher, AFullPoolLeavesTheItemOut) {
    StartDevice(0);
    ReleaseStartPanel();
    engine::GameObject& stray = world().CreateObject("classic_egg(Clone)");
    engine::GameObject& other = world().CreateObject("classic_egg(Clone)");
    for (auto& slot : launcher().deadEggs) {
        slot = &stray;
    }
    launcher().KillEgg(other);
    EXPECT_FALSE(other.activeSelf());
    EXPECT_EQ(std::count(launcher().deadEggs.begin(), launcher().deadEggs.end(), other.ref()), 0);
    // A slot whose object has gone counts as empty again.
    world().Destroy(stray);
    Frames(1);
    launcher().KillEgg(other);
    EXPECT_EQ(launcher().deadEggs[0].get(), &other);
}

TEST_F(Launcher, At200TheFirstLevelSpeedsUpFadesOutWithWinAndLoadsTheNext) {
    StartDevice(0);
    ReleaseStartPanel();
    Sounds();
    Stats::Of(engine()).scores = 200;
    Frames(1);
    EXPECT_EQ(clock().timeScale(), 1.3f);
    EXPECT_EQ(Stats::Of(engine()).gameSpeed, 1.3f);
    EXPECT_EQ(launcher().delta, -1.0f);
    EXPECT_EQ(buildIndex(), 0);
    Frames(1);  // the overlay shows, "Win" plays, the next level loads at the end of the frame
    EXPECT_TRUE(Played(Sounds(), "Win"));
    EXPECT_EQ(buildIndex(), 1);
    EXPECT_EQ(world().activeScene().name, "level_2");
    EXPECT_EQ(Stats::Of(engine()).scores, 200);
    EXPECT_EQ(clock().timeScale(), 1.3f);
    // A level reached in play goes on at once, with no start panel.
    EXPECT_FALSE(Shown("WhatToDo"));

    // At 200 in the second level only the delay changes.
    Stats::Of(engine()).gameSpeed = 1.1f;
    clock().SetTimeScale(1.1f);
    Frames(2);
    EXPECT_EQ(launcher().delay, 3.0f);
    EXPECT_EQ(clock().timeScale(), 1.1f);
    EXPECT_GT(launcher().delta, 0.0f);
    EXPECT_EQ(buildIndex(), 1);
}

TEST_F(Launcher, TheLevelFadesInFromAnOpaqueOverlay) {
    StartDevice(0);
    auto* overlay = Object("Generator").GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(overlay->enabled());
    const float start = overlay->color.a;
    Seconds(1);  // the fade runs on real time, even under the start panel
    EXPECT_LT(overlay->color.a, start);
    Seconds(3);
    EXPECT_FALSE(overlay->enabled());
}

TEST_F(Launcher, At1000TheGameEndsOnceWithThePausePanelAndTheMovie) {
    startRun.scores = 800;
    StartDevice(4);
    EXPECT_FALSE(Shown("WhatToDo"));
    Stats::Of(engine()).scores = 1000;
    Frames(1);
    EXPECT_EQ(Stats::Of(engine()).scores, 1001);
    EXPECT_TRUE(Stats::Of(engine()).isPaused);
    EXPECT_EQ(clock().timeScale(), 0.0f);
    EXPECT_TRUE(Shown("Pause_ButtonOff/PausePanel"));
    EXPECT_EQ(movie().played, std::vector<std::string>{"Clip.mp4"});
    Tap("Pause_ButtonOff");  // play on past the end: nothing more happens
    Seconds(2);
    EXPECT_EQ(movie().played.size(), 1u);
    EXPECT_EQ(Stats::Of(engine()).scores, 1001);
}

TEST_F(Launcher, TheRabbitComesAtTheScoresOfThePhraseTable) {
    StartDevice(0);
    ReleaseStartPanel();
    NoLaunches();
    const auto& phrases = GameStats::Localization::Of(engine().services()).phrases;
    ASSERT_FALSE(phrases.empty());
    const int phraseScore = phrases.begin()->first;
    ASSERT_FALSE(phrases.contains(phraseScore + 1));
    Stats::Of(engine()).scores = phraseScore + 1;
    Frames(2);
    EXPECT_TRUE(ActiveCopies("classic_rabbit").empty());
    EXPECT_EQ(launcher().rabbitScores, -1);
    Stats::Of(engine()).scores = phraseScore;
    Frames(2);
    EXPECT_EQ(ActiveCopies("classic_rabbit").size(), 1u);
    EXPECT_EQ(launcher().rabbitScores, phraseScore);
}

TEST_F(Launcher, TheTestVariantStartsQuicklyAndNeverChangesTheScene) {
    StartEngine(devicetest::Options());
    const int testIndex = int(world().roster("classic").size()) - 1;
    ASSERT_EQ(world().roster("classic")[std::size_t(testIndex)].name, "generator_test");
    LoadDevice(testIndex);
    ReleaseStartPanel();
    EXPECT_FALSE(Object("Generator").GetComponent<engine::SpriteRenderer>());
    const auto times = LaunchTimes(3);
    EXPECT_NEAR(times[2] - times[1], 0.3f, 0.06f);

    Sounds();
    Stats::Of(engine()).scores = 200;
    Frames(3);
    EXPECT_EQ(launcher().delay, 3.0f);
    EXPECT_FALSE(Played(Sounds(), "Win"));
    EXPECT_EQ(buildIndex(), testIndex);
    Stats::Of(engine()).scores = 300;
    Frames(1);
    EXPECT_EQ(clock().timeScale(), 1.4f);
}

}  // namespace
