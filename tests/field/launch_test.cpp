// Launches: the pool, the draw by weight, the chutes Game A keeps free, an empty weight table;
// and what a press does when the Back key comes in the same frame.
#include <map>
#include <set>

#include "field/Chutes.h"
#include "field/level_fixture.h"

namespace fieldtest {
namespace {

using GameStats::Stats;

// Calls PutEgg directly to draw launches in bulk, or plays frames and presses keys to see when
// items and poses change. Bulk draws read the pool, where eggsAnims[k] is the roll player of
// eggsOnScene[k], and hide what was launched before drawing again. The engine's seed is fixed, so
// checks on random draws give the same result each time. Tests that must not be disturbed by
// falling items stop the launches before closing the instructions.
class LaunchTest : public LevelTest {};

// Copies of template i fill places 25 * i to 25 * i + 24, so place 53 is copy 3 of template 2. The
// roll players follow the same order, and code that pairs the two lists by index relies on it.
TEST_F(LaunchTest, PoolHoldsTwentyFiveHiddenCopiesOfEveryTemplateInOrder) {
    StartLevel(2);
    const field::MainScript& f = field();
    ASSERT_EQ(f.eggsOnScene.size(), f.eggs.size() * 25);
    for (std::size_t i = 0; i < f.eggs.size(); ++i) {
        for (std::size_t j = 0; j < 25; ++j) {
            const engine::GameObject& copy = *f.eggsOnScene[25 * i + j];
            EXPECT_EQ(copy.name(), f.eggs[i]->name() + "(Clone)");
            EXPECT_FALSE(copy.activeSelf());
            EXPECT_EQ(copy.parent(), &f.gameObject());
            EXPECT_TRUE(f.eggsAnims[25 * i + j]) << "no roll player for " << copy.name();
        }
    }
    EXPECT_EQ(f.eggs.front()->name(), "Tomato");
}

// Draws many launches and records the chute of every copy started, by kind.
struct LaunchTally {
    // From a copy's name, such as "Egg(Clone)", to the names of the clips it was started with; a
    // clip is named after its chute.
    std::map<std::string, std::set<std::string>> chutesByKind;
};

// Scans the whole pool after each draw, since one launch may start two items. Hiding each one once
// recorded returns it to the pool, so thousands of draws fit in 25 copies and none is counted
// twice.
LaunchTally LaunchMany(field::MainScript& f, int launches) {
    LaunchTally tally;
    for (int n = 0; n < launches; ++n) {
        f.PutEgg();
        for (std::size_t k = 0; k < f.eggsOnScene.size(); ++k) {
            engine::GameObject& item = *f.eggsOnScene[k];
            if (item.activeSelf()) {
                tally.chutesByKind[item.name()].insert(f.eggsAnims[k]->clip->name);
                item.SetActive(false);
            }
        }
    }
    return tally;
}

// With 1 miss the barred chute is kChuteNames[1], and the other three must all turn up for each
// kind. The 1500 draws are there to give the rarer kinds time to reach every chute left to them.
TEST_F(LaunchTest, GameAKeepsTheChuteOfTheMissCountFreeOfEggsButNotOfBombs) {
    for (int fouls = 0; fouls < 3; ++fouls) {
        SCOPED_TRACE("misses " + std::to_string(fouls));
        startRun.isGameModeA = true;
        startRun.fouls = fouls;
        StartLevel(1);
        const std::string barred(field::kChuteNames[std::size_t(fouls)]);
        const LaunchTally tally = LaunchMany(field(), 1500);
        for (const char* kind : {"Egg(Clone)", "Heart(Clone)", "Glue(Clone)"}) {
            ASSERT_TRUE(tally.chutesByKind.count(kind)) << kind << " never launched";
            EXPECT_FALSE(tally.chutesByKind.at(kind).count(barred)) << kind << " on " << barred;
            EXPECT_EQ(tally.chutesByKind.at(kind).size(), 3u) << kind;
        }
        ASSERT_TRUE(tally.chutesByKind.count("Bomb(Clone)"));
        EXPECT_TRUE(tally.chutesByKind.at("Bomb(Clone)").count(barred));
    }
}

TEST_F(LaunchTest, GameBUsesEveryChuteForEggs) {
    startRun.isGameModeA = false;
    StartLevel(1);
    const LaunchTally tally = LaunchMany(field(), 400);
    EXPECT_EQ(tally.chutesByKind.at("Egg(Clone)").size(), 4u);
}

// Stops at the first pair, so 2000 is only the limit. All items are hidden after each draw;
// otherwise two single bombs from different draws would pass for a pair.
TEST_F(LaunchTest, GameASometimesLaunchesBombsInPairs) {
    startRun.isGameModeA = true;
    StartLevel(5);
    field::MainScript& f = field();
    int pairs = 0;
    for (int n = 0; n < 2000 && pairs == 0; ++n) {
        f.PutEgg();
        int bombs = 0;
        for (auto& item : f.eggsOnScene) {
            bombs += item->activeSelf() && item->name() == "Bomb(Clone)" ? 1 : 0;
            item->SetActive(false);
        }
        pairs += bombs == 2 ? 1 : 0;
    }
    EXPECT_GT(pairs, 0);
}

TEST_F(LaunchTest, NoWeightsMeansNoLaunchAndNoFault) {
    StartLevel(1);
    NoLaunches();
    CloseInstructions();
    Seconds(8);
    EXPECT_EQ(ActiveItems(), 0);
}

TEST_F(LaunchTest, FirstItemComesInTheFirstFallingFrame) {
    StartLevel(3);
    Seconds(2);  // the instructions hold the game
    EXPECT_EQ(ActiveItems(), 0);
    CloseInstructions();
    Frames(1);
    EXPECT_EQ(ActiveItems(), 1);
}

// If Back were handled as well, the exit question would open. "RD" is the pose a level starts
// with, so the Pause case also shows that the wolf did not turn.
TEST_F(LaunchTest, APressTakesItsFrameAndTheBackKeyBesideItIsIgnored) {
    struct Case {
        const char* pressed;
        bool paused;
        const char* pose;
    };
    for (const Case c : {Case{"Pause", true, "RD"}, Case{"LU", false, "LU"}}) {
        SCOPED_TRACE(c.pressed);
        StartLevel(1);
        NoLaunches();
        CloseInstructions();
        Frames(1);
        TapWithBack(c.pressed);
        Frames(2);
        EXPECT_FALSE(field().isDialogOpened);
        EXPECT_FALSE(Shown("Dialog")) << "no exit question";
        EXPECT_EQ(Shown("PausePanel"), c.paused);
        EXPECT_EQ(Stats::Of(engine()).wolfPose, c.pose);
    }
}

TEST_F(LaunchTest, KeysTurnTheWolfAsATapOnTheChuteDoesAndOnlyWhileItemsFall) {
    using K = engine::Key;
    struct Case {
        K key;
        const char* from;
        const char* to;
    };
    // Letter keys set the whole pose, so each starts from the opposite one: Q turns RD to LU.
    // Arrows change one letter and keep the other: Up turns LD to LU. The last case asks for the
    // side already held, which keeps the pose but still sounds the button.
    const Case cases[] = {
        {K::Q, "RD", "LU"},  {K::A, "RU", "LD"},    {K::P, "LD", "RU"},
        {K::L, "LU", "RD"},  {K::Left, "RU", "LU"}, {K::Right, "LD", "RD"},
        {K::Up, "LD", "LU"}, {K::Down, "RU", "RD"}, {K::Left, "LD", "LD"},
    };
    StartLevel(1);
    NoLaunches();
    KeyDown(K::Q);
    EXPECT_EQ(Stats::Of(engine()).wolfPose, "RD") << "the instructions are still up";
    CloseInstructions();
    Frames(1);
    for (const Case& c : cases) {
        Tap(c.from);
        ASSERT_EQ(Stats::Of(engine()).wolfPose, c.from);
        // Throws away the sound of the tap that set the starting pose, so the check below hears
        // only the key.
        Sounds();
        KeyDown(c.key);
        EXPECT_EQ(Stats::Of(engine()).wolfPose, c.to) << "from " << c.from << " key " << int(c.key);
        EXPECT_TRUE(Shown(std::string("Wolf_") + c.to));
        EXPECT_TRUE(Played(Sounds(), "Button"));
    }
    // The last case left the pose at LD; a working Q would make it LU.
    Tap("Pause");
    KeyDown(K::Q);
    EXPECT_EQ(Stats::Of(engine()).wolfPose, "LD") << "paused";
}

}  // namespace
}  // namespace fieldtest
