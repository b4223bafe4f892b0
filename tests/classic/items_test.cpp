// The device's items on the real scenes: the plain egg, the bomb, the heart and the glue jar,
// caught in the basket or let fall.

#include <set>
#include <string>

#include "classic/GameOverWatch.h"
#include "classic/device_fixture.h"

namespace {

using devicetest::DeviceTest;
using devicetest::kChuteLD;
using devicetest::kChuteLU;
using devicetest::kChuteRD;
using devicetest::kChuteRU;
using devicetest::Stats;

// Game seconds at speed 1 until a launched item sits in the basket, and until it lies broken.
constexpr float kToBasket = 3.1f;
constexpr float kToGround = 3.7f;

class Items : public DeviceTest {
protected:
    // The device at its first level, running past the music's start (and its resume check),
    // with the launcher's own launches stopped.
    void SetUpDevice() {
        StartDevice(0);
        ReleaseStartPanel();
        NoLaunches();
        GameSeconds(3.6f);
        Sounds();
    }
    // One item of `prefab` down `chute`, copied as the launcher copies a new one.
    engine::GameObject& Launch(const std::string& prefab, int chute) {
        OnlyLaunch({prefab});
        NoLaunches();
        classic::EggLauncher& l = launcher();
        l.anims[0]->clip = l.clips[std::size_t(chute)];
        return world().Instantiate(*l.eggs[0]);
    }
    bool Pooled(const engine::GameObject& item) {
        const auto& pool = launcher().deadEggs;
        return std::count(pool.begin(), pool.end(), item.ref()) == 1 && !item.activeSelf();
    }
    void SetSpeed(float speed) {
        clock().SetTimeScale(speed);
        Stats::Of(engine()).gameSpeed = speed;
    }
};

TEST_F(Items, APlainEggIsCaughtInTheBasketOrBreaksOnTheGround) {
    SetUpDevice();
    wolf().SetPose(kChuteLU);
    engine::GameObject& caught = Launch("classic_egg", kChuteLU);
    GameSeconds(kToBasket);
    auto sounds = Sounds();
    EXPECT_EQ(Stats::Of(engine()).scores, 1);
    EXPECT_EQ(Stats::Of(engine()).fouls, 0);
    EXPECT_TRUE(Played(sounds, "Pick"));
    EXPECT_EQ(Text("Scores"), "1");
    EXPECT_TRUE(Pooled(caught));

    engine::GameObject& missed = Launch("classic_egg", kChuteLD);
    GameSeconds(kToGround);
    sounds = Sounds();
    EXPECT_EQ(Stats::Of(engine()).fouls, 1);
    EXPECT_TRUE(Played(sounds, "Fall"));
    EXPECT_FALSE(missed.child(0).activeSelf());
    EXPECT_TRUE(missed.child(1).activeSelf());
    // Turning to a broken egg catches nothing.
    wolf().SetPose(kChuteLD);
    GameSeconds(0.5f);
    EXPECT_EQ(Stats::Of(engine()).scores, 1);
    EXPECT_FALSE(Pooled(missed));
    GameSeconds(0.6f);
    EXPECT_TRUE(Pooled(missed));
    EXPECT_EQ(Stats::Of(engine()).fouls, 1);
}

TEST_F(Items, OnlyTheFacedChuteReachesTheBasket) {
    SetUpDevice();
    Object("Run").GetComponent<classic::GameOverWatch>()->SetEnabled(false);  // misses pile up
    for (const int faced : {kChuteLD, kChuteLU, kChuteRU, kChuteRD}) {
        wolf().SetPose(faced);
        const int before = Stats::Of(engine()).scores;
        const int foulsBefore = Stats::Of(engine()).fouls;
        for (int chute = 0; chute < 4; ++chute) {
            Launch("classic_egg", chute);
        }
        GameSeconds(kToGround + 0.1f);
        EXPECT_EQ(Stats::Of(engine()).scores, before + 1) << faced;
        EXPECT_EQ(Stats::Of(engine()).fouls, foulsBefore + 3) << faced;
        Stats::Of(engine()).fouls = 0;  // keep the run going
        GameSeconds(1.1f);
    }
}

TEST_F(Items, ABombCaughtCostsAMissAndOneLetGoCostsNothing) {
    SetUpDevice();
    wolf().SetPose(kChuteRU);
    engine::GameObject& caught = Launch("classic_bomb", kChuteRU);
    GameSeconds(kToBasket);
    EXPECT_EQ(Stats::Of(engine()).fouls, 1);
    EXPECT_TRUE(Played(Sounds(), "Explosion"));
    EXPECT_TRUE(caught.child(0).child(1).activeSelf());  // the blast
    GameSeconds(0.9f);
    EXPECT_TRUE(Pooled(caught));

    engine::GameObject& missed = Launch("classic_bomb", kChuteLD);
    GameSeconds(kToGround);
    EXPECT_EQ(Stats::Of(engine()).fouls, 1);
    const auto sounds = Sounds();
    EXPECT_EQ(support::Count(sounds, "Tick"), int(sounds.size())) << "nothing but its steps";
    EXPECT_TRUE(Pooled(missed));
}

TEST_F(Items, AHeartTakesAMissBackAndSavesTheRun) {
    startRun.fouls = 2;
    startRun.isGameModeA = false;
    SetUpDevice();
    Stats::Of(engine()).scores = 437;
    Seconds(0.1f);  // the misses display settles
    EXPECT_TRUE(Shown("Fouls/Foul1"));
    EXPECT_FALSE(Shown("Fouls/Foul2"));
    wolf().SetPose(kChuteLD);
    engine::GameObject& heart = Launch("classic_heart", kChuteLD);
    EXPECT_EQ(Text("Scores"), "437");  // a launched bonus item refreshes the score
    GameSeconds(kToBasket);
    EXPECT_TRUE(Played(Sounds(), "Life"));
    EXPECT_EQ(Stats::Of(engine()).fouls, 1);
    EXPECT_EQ(store().GetInt("Level", -1), 2);
    // The device's own misses and mode: the field's saved run is not the device's to change.
    EXPECT_EQ(store().GetInt("ClassicFouls", -1), 1);
    EXPECT_EQ(store().GetInt("ClassicGameMode", -1), 1);
    EXPECT_FALSE(store().HasKey("Fouls"));
    EXPECT_FALSE(store().HasKey("GameMode"));
    EXPECT_TRUE(Pooled(heart));
    Seconds(0.1f);
    // The display shows the miss taken back, and no icon was lost on the way.
    EXPECT_EQ(Object("Fouls").childCount(), 3u);
    EXPECT_TRUE(Shown("Fouls/Foul2"));
    EXPECT_FALSE(Shown("Fouls/Foul3"));

    // With no miss left it still saves, and takes nothing below 0.
    Stats::Of(engine()).fouls = 0;
    store().DeleteKey("ClassicFouls");
    Launch("classic_heart", kChuteLD);
    GameSeconds(kToBasket);
    EXPECT_EQ(Stats::Of(engine()).fouls, 0);
    EXPECT_EQ(store().GetInt("ClassicFouls", -1), 0);
}

TEST_F(Items, AHeartLetFallBreaksAndGoesBackASecondLater) {
    SetUpDevice();
    wolf().SetPose(kChuteRU);
    engine::GameObject& heart = Launch("classic_heart", kChuteRD);
    GameSeconds(kToGround);
    EXPECT_TRUE(Played(Sounds(), "Fall"));
    EXPECT_EQ(Stats::Of(engine()).fouls, 0);
    EXPECT_TRUE(heart.child(1).activeSelf());
    GameSeconds(1.05f);
    EXPECT_TRUE(Pooled(heart));
}

TEST_F(Items, AGlueJarSlowsTheGameForSevenAndAHalfRealSeconds) {
    SetUpDevice();
    Stats::Of(engine()).scores = 301;  // no row of its own: nothing forces the speed
    SetSpeed(1.4f);
    wolf().SetPose(kChuteRD);
    engine::GameObject& jar = Launch("classic_glue", kChuteRD);
    while (clock().timeScale() == 1.4f) {
        Frames(1);
    }
    EXPECT_TRUE(Played(Sounds(), "Glue"));
    EXPECT_FLOAT_EQ(clock().timeScale(), 0.85f);
    EXPECT_FLOAT_EQ(Stats::Of(engine()).gameSpeed, 0.85f);
    EXPECT_TRUE(jar.child(2).activeSelf());  // stuck on the wolf
    EXPECT_EQ(jar.transform().position(), (engine::Vec3{0, 0, 0}));
    Seconds(7.4f);
    EXPECT_FLOAT_EQ(clock().timeScale(), 0.85f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(clock().timeScale(), 1.4f);
    EXPECT_FLOAT_EQ(Stats::Of(engine()).gameSpeed, 1.4f);
    EXPECT_TRUE(Pooled(jar));
}

// At speed 1 the jar takes nothing, so it gives nothing back: the game must not end up faster.
TEST_F(Items, AGlueJarAtSpeedOneLeavesTheSpeedAlone) {
    SetUpDevice();
    Stats::Of(engine()).scores = 7;
    wolf().SetPose(kChuteLU);
    engine::GameObject& jar = Launch("classic_glue", kChuteLU);
    while (!Played(Sounds(), "Glue")) {
        Frames(1);
    }
    EXPECT_EQ(clock().timeScale(), 1.0f);
    GameSeconds(3.3f);
    EXPECT_FALSE(Pooled(jar));
    GameSeconds(0.2f);
    EXPECT_TRUE(Pooled(jar));  // returned after (1 - 0.55) x 7.5 game seconds
    EXPECT_EQ(clock().timeScale(), 1.0f);
    EXPECT_EQ(Stats::Of(engine()).gameSpeed, 1.0f);
}

// The jar stuck at the centre touches nothing: a second jar is caught once, and each gives
// back what it took.
TEST_F(Items, TwoJarsInARowEachTakeAndGiveTheirOwn) {
    SetUpDevice();
    Stats::Of(engine()).scores = 301;
    SetSpeed(2.0f);
    wolf().SetPose(kChuteLD);
    engine::GameObject& first = Launch("classic_glue", kChuteLD);
    Seconds(0.5f);
    engine::GameObject& second = Launch("classic_glue", kChuteLD);
    while (clock().timeScale() > 1.0f) {
        Frames(1);
    }
    EXPECT_FLOAT_EQ(clock().timeScale(), 0.9f);
    Seconds(16);
    EXPECT_EQ(Count(Sounds(), "Glue"), 2);
    EXPECT_FLOAT_EQ(clock().timeScale(), 2.0f);
    EXPECT_FLOAT_EQ(Stats::Of(engine()).gameSpeed, 2.0f);
    EXPECT_TRUE(Pooled(first));
    EXPECT_TRUE(Pooled(second));
}

// The roll clips animate parts by name; an item without one of them would warn on every launch
// and fill the log that the launcher's debug lines go to.
TEST_F(Items, EveryKindRollsEveryChuteWithoutComplaint) {
    SetUpDevice();
    for (const char* prefab : {"classic_egg", "classic_heart", "classic_glue", "classic_bomb"}) {
        for (int chute = 0; chute < 4; ++chute) {
            Launch(prefab, chute);
            GameSeconds(kToGround);
            Stats::Of(engine()).fouls = 0;  // no game over halfway
            // Read as it goes: the launcher's per-frame lines would soon push a warning out.
            for (const std::string& line : engine().log().TakeLines()) {
                EXPECT_EQ(line.find("animation"), std::string::npos) << prefab << ": " << line;
            }
        }
    }
}

TEST_F(Items, AReusedItemRollsTheChuteDrawnForIt) {
    startRun.isGameModeA = false;  // Game B switches a pooled item on before naming its chute
    SetUpDevice();
    OnlyLaunch({"classic_heart"});
    LaunchNow();
    Frames(1);
    engine::GameObject* heart = ActiveCopies("classic_heart").at(0);
    launcher().KillEgg(*heart);
    for (int i = 0; i < 20; ++i) {
        LaunchNow();
        Frames(2);
        ASSERT_TRUE(heart->activeSelf());
        const auto* player = heart->GetComponent<engine::Animation>();
        EXPECT_EQ(player->playingClip(), player->clip.get());
        launcher().KillEgg(*heart);
    }
}

// Each step of a rolling item beeps once, as the handheld's piezo did; a broken or a pooled
// item is silent. Ticks are counted between steps (a step falls every 0.6 game seconds).
TEST_F(Items, EachStepOfARollingItemTicksOnce) {
    SetUpDevice();
    const auto ticks = [this] { return support::Count(Sounds(), "Tick"); };
    wolf().SetPose(kChuteRU);
    for (const auto& [prefab, chute] :
         {std::pair{"classic_egg", kChuteLU}, std::pair{"classic_bomb", kChuteRD}}) {
        SCOPED_TRACE(prefab);
        engine::GameObject& item = Launch(prefab, chute);
        GameSeconds(0.3f);
        ticks();
        for (int step = 1; step <= 4; ++step) {
            GameSeconds(0.6f);
            EXPECT_EQ(ticks(), 1) << "step " << step;
        }
        GameSeconds(kToGround);
        ticks();
        GameSeconds(1.5f);
        EXPECT_EQ(ticks(), 0) << "after the roll";
        launcher().KillEgg(item);
    }
}

// The catch and the steps sound from the item's side, moderately; nothing else is panned.
TEST_F(Items, AnItemsSoundsLeanTowardItsChute) {
    SetUpDevice();
    for (const auto& [chute, side] : {std::pair{kChuteLU, -1.0f}, std::pair{kChuteRD, 1.0f}}) {
        SCOPED_TRACE(chute);
        wolf().SetPose(chute);
        audio().starts.clear();
        audio().pans.clear();
        Launch("classic_egg", chute);
        GameSeconds(kToBasket);
        std::set<std::string> panned;
        for (const auto& start : audio().starts) {
            const auto pan = audio().pans.find(start.voice);
            if (pan != audio().pans.end()) {
                panned.insert(start.clip);
                EXPECT_GT(pan->second * side, 0.1f) << start.clip;
                EXPECT_LT(pan->second * side, 0.5f) << start.clip << ": both ears hear it";
            }
        }
        EXPECT_EQ(panned, (std::set<std::string>{"Pick", "Tick"}));
    }
}

}  // namespace
