// Items on their real roll clips: caught in the window at the chute's end, fallen otherwise;
// bombs hit only a wolf that faces them when they arrive.
#include "engine/Armature.h"
#include "field/level_fixture.h"

namespace fieldtest {
namespace {

using GameStats::Stats;

constexpr int LD = 0, LU = 1, RU = 2, RD = 3;
// The roll clips open the catch window 2.9 s into the roll and close it at 3.3 s.
constexpr float kBeforeWindow = 2.8f;
constexpr float kLateInWindow = 3.2f;
constexpr float kPastTheRoll = 4.2f;

class RollTest : public LevelTest {
protected:
    void SetUp() override {
        StartLevel(1);
        NoLaunches();
        CloseInstructions();
        Frames(1);
    }
};

TEST_F(RollTest, EggIsCaughtByATurnLateInTheWindow) {
    engine::GameObject& egg = Roll("Egg", LU);
    GameSeconds(kLateInWindow);
    EXPECT_TRUE(egg.activeSelf());
    Tap("LU");
    EXPECT_EQ(Stats::Of(engine()).scores, 1);
    EXPECT_FALSE(egg.activeSelf());
    EXPECT_EQ(Text("Scores"), "1");
    EXPECT_TRUE(Played(Sounds(), "Pick"));
    EXPECT_NEAR(clock().timeScale(), 1.02f, 1e-5f);
}

TEST_F(RollTest, EggTheWolfDoesNotFaceFallsBreaksAndHoldsTheGame) {
    engine::GameObject& egg = Roll("Egg", LD);
    GameSeconds(kPastTheRoll);
    EXPECT_EQ(Stats::Of(engine()).fouls, 1);
    EXPECT_EQ(Stats::Of(engine()).scores, 0);
    EXPECT_TRUE(egg.activeSelf());
    EXPECT_FALSE(egg.child(0).activeSelf());
    EXPECT_TRUE(egg.child(1).activeSelf());
    EXPECT_FALSE(field().isEggsFalling);
    const auto sounds = Sounds();
    EXPECT_TRUE(Played(sounds, "Fall") && Played(sounds, "WolfOops"));
    GameSeconds(2.1f);
    EXPECT_FALSE(egg.activeSelf());
    EXPECT_TRUE(field().isEggsFalling);
}

TEST_F(RollTest, CaughtBombClearsTheChutesAndShowsTheHitPose) {
    Roll("Egg", LU);
    Roll("Egg", LD);
    engine::GameObject& bomb = Roll("Bomb", RD);  // the wolf starts facing RD
    GameSeconds(kBeforeWindow);
    EXPECT_EQ(ActiveItems(), 3);
    GameSeconds(0.3f);
    EXPECT_EQ(Stats::Of(engine()).fouls, 1);
    EXPECT_EQ(ActiveItems(), 0);
    EXPECT_FALSE(bomb.activeSelf());
    EXPECT_TRUE(Shown("WolfBomb"));
    EXPECT_FALSE(Shown("Wolf_RD"));
    EXPECT_EQ(Stats::Of(engine()).wolfPose, "");
    EXPECT_TRUE(Played(Sounds(), "Explosion"));
    EXPECT_FALSE(field().isEggsFalling);

    // The next tap on a chute brings the wolf back.
    GameSeconds(2.1f);
    Tap("LD");
    EXPECT_FALSE(Shown("WolfBomb"));
    EXPECT_TRUE(Shown("Wolf_LD"));
    EXPECT_EQ(Stats::Of(engine()).wolfPose, "LD");
}

TEST_F(RollTest, BombIsDodgedByLookingAwayWhenItArrives) {
    Tap("RU");
    engine::GameObject& bomb = Roll("Bomb", RU);
    GameSeconds(kBeforeWindow - 0.2f);
    Tap("LD");
    GameSeconds(0.6f);
    Tap("RU");  // too late: the bomb was dodged once it turned solid
    GameSeconds(1.0f);
    EXPECT_EQ(Stats::Of(engine()).fouls, 0);
    EXPECT_TRUE(bomb.activeSelf());
    EXPECT_TRUE(bomb.child(0).child(1).activeSelf()) << "broken form on the floor";
    EXPECT_TRUE(Played(Sounds(), "Fall"));
    EXPECT_TRUE(field().isEggsFalling);
}

TEST_F(RollTest, FallenItemIsStillCaughtWhileItLiesBrokenIfItsBodyIsOutOfTheSimulation) {
    Stats::Of(engine()).fouls = 1;
    engine::GameObject& heart = Roll("Heart", LD);  // no hold after a fallen heart
    GameSeconds(kPastTheRoll);
    ASSERT_TRUE(heart.child(1).activeSelf()) << "fallen";
    EXPECT_TRUE(Played(Sounds(), "Fall"));
    // As a roll clip that ends inside its catch window leaves it.
    heart.GetComponent<engine::Rigidbody2D>()->simulated = false;
    GameSeconds(1.0f);
    EXPECT_TRUE(heart.activeSelf());
    Tap("LD");
    EXPECT_TRUE(Played(Sounds(), "Life"));
    EXPECT_EQ(Stats::Of(engine()).fouls, 0);
    EXPECT_FALSE(heart.activeSelf());
}

TEST_F(RollTest, CaughtLightningPlaysItsThreeSoundsAndTheZapPose) {
    Roll("Lightning", RD);
    GameSeconds(kLateInWindow);
    EXPECT_EQ(Stats::Of(engine()).fouls, 1);
    EXPECT_TRUE(Shown("WolfLightning"));
    GameSeconds(0.7f);
    const auto sounds = Sounds();
    EXPECT_TRUE(Played(sounds, "Lighting1") && Played(sounds, "Lighting2") &&
                Played(sounds, "Lighting3"));
}

TEST_F(RollTest, ARelaunchedItemStartsCleanAfterItsLastRollWasCaught) {
    // A catch leaves the body out of the simulation; the next roll's first frame must not
    // take that for its catch window.
    const char* const zones[] = {"LD", "LU", "RU", "RD"};
    struct Case {
        const char* kind;
        int chute;
        const char* outcomeSound;
    };
    for (const Case& c :
         {Case{"Egg", LU, "Pick"}, Case{"Bomb", RU, "Explosion"}, Case{"Heart", LD, "Life"}}) {
        Tap(zones[c.chute]);
        engine::GameObject& first = Roll(c.kind, c.chute);
        GameSeconds(kLateInWindow);
        ASSERT_FALSE(first.activeSelf()) << c.kind << " caught";
        GameSeconds(2.1f);    // past a hit's hold
        Tap(zones[c.chute]);  // the wolf back from a hit pose, facing the chute
        const int scores = Stats::Of(engine()).scores;
        const int fouls = Stats::Of(engine()).fouls;
        Sounds();
        engine::GameObject& again = Roll(c.kind, c.chute);
        ASSERT_EQ(&again, &first) << c.kind << ": the pool hands out the same item";
        Frames(1);
        EXPECT_TRUE(again.activeSelf()) << c.kind << " rolls on";
        EXPECT_EQ(Stats::Of(engine()).scores, scores) << c.kind;
        EXPECT_EQ(Stats::Of(engine()).fouls, fouls) << c.kind;
        EXPECT_FALSE(Played(Sounds(), c.outcomeSound)) << c.kind;
        GameSeconds(kPastTheRoll + 2.1f);
    }
}

TEST_F(RollTest, HitPoseReactsAndFallsBackToIdleAfterASecond) {
    Roll("Bomb", RD);
    for (int frame = 0; frame < 400 && !Shown("WolfBomb"); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(Shown("WolfBomb"));
    auto* armature = Object("WolfBomb").GetComponent<engine::Armature>();
    EXPECT_EQ(armature->animation().lastAnimationName(), "kaboom");
    Seconds(0.95f);
    EXPECT_EQ(armature->animation().lastAnimationName(), "kaboom");
    Seconds(0.1f);
    EXPECT_EQ(armature->animation().lastAnimationName(), "idle");
}

}  // namespace
}  // namespace fieldtest
