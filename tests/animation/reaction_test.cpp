// The hit poses' reactions: played at each showing, "idle" one second of game time later,
// with the play counts each component passes.
#include "engine/Armature.h"
#include "field/level_fixture.h"

namespace {

using fieldtest::LevelTest;

struct Pose {
    const char* object;
    const char* reaction;
    int reactionTimes;  // resolved play count of the reaction
    int idleTimes;      // of "idle": the bomb pose keeps the stored 3, the zap pose passes 0
};

class ReactionTest : public LevelTest {
protected:
    engine::ArmatureAnimation& Player(const char* object) {
        return Object(object).GetComponent<engine::Armature>()->animation();
    }
};

TEST_F(ReactionTest, ReactionThenIdleOneSecondAfterEachShowing) {
    StartLevel(1);
    fieldtest::LevelTest::CloseInstructions();
    for (const Pose pose : {Pose{"WolfBomb", "kaboom", 1, 3}, Pose{"WolfLightning", "hit", 1, 0}}) {
        SCOPED_TRACE(pose.object);
        engine::GameObject& figure = Object(pose.object);
        engine::ArmatureAnimation& player = Player(pose.object);

        figure.SetActive(true);
        EXPECT_EQ(player.lastAnimationName(), pose.reaction);
        EXPECT_EQ(player.playTimes(), pose.reactionTimes);
        GameSeconds(0.5f);
        // Hidden before the switch: the pending switch goes with it.
        figure.SetActive(false);
        figure.SetActive(true);
        EXPECT_EQ(player.lastAnimationName(), pose.reaction);
        GameSeconds(0.9f);
        EXPECT_EQ(player.lastAnimationName(), pose.reaction)
            << "one second after the first showing";
        GameSeconds(0.15f);
        EXPECT_EQ(player.lastAnimationName(), "idle");
        EXPECT_EQ(player.playTimes(), pose.idleTimes);
        figure.SetActive(false);
    }
}

TEST_F(ReactionTest, SwitchWaitsWhileTheGameClockStands) {
    StartLevel(1);  // the instructions hold the clock at 0
    engine::GameObject& figure = Object("WolfLightning");
    figure.SetActive(true);
    Seconds(2);
    EXPECT_EQ(Player("WolfLightning").lastAnimationName(), "hit");
}

}  // namespace
