// The score-keyed lines on the device: the wolf's balloon and the rabbit's replica.

#include "classic/Rabbit.h"
#include "classic/device_fixture.h"

namespace {

using devicetest::DeviceTest;
using devicetest::Stats;

class Lines : public DeviceTest {
protected:
    void SetUpDevice() {
        StartDevice(0);
        ReleaseStartPanel();
        NoLaunches();
        GameSeconds(3.6f);
        Sounds();
    }
    bool WolfLineUp() { return ScaleX("WolfBalloon") == 1.0f; }
    bool ReplicaUp() { return ScaleX("RabbitBaloon") == 1.0f && !Text("RabbitsPhrase").empty(); }
    int PhraseScore() {
        const auto& phrases = GameStats::Localization::Of(engine().services()).phrases;
        EXPECT_FALSE(phrases.empty());
        return phrases.empty() ? 10 : phrases.begin()->first;
    }
    // The score moves to one of the phrase table: the launcher sends its rabbit.
    engine::GameObject& SendRabbit() {
        Stats::Of(engine()).scores = PhraseScore();
        Frames(1);
        const auto rabbits = ActiveCopies("classic_rabbit");
        EXPECT_EQ(rabbits.size(), 1u);
        return *rabbits.at(0);
    }
};

TEST_F(Lines, EachWolfLineHidesFiveGameSecondsAfterItsOwnStart) {
    SetUpDevice();
    Stats::Of(engine()).scores = 1;
    Frames(1);
    ASSERT_TRUE(WolfLineUp());
    const std::string first = Text("WolfBalloon/WolfLine");
    GameSeconds(1);
    Stats::Of(engine()).scores = 2;  // no line: the first stays
    Frames(1);
    EXPECT_EQ(Text("WolfBalloon/WolfLine"), first);
    GameSeconds(1);
    Stats::Of(engine()).scores = 5;  // a line two seconds after the first
    Frames(1);
    EXPECT_NE(Text("WolfBalloon/WolfLine"), first);
    GameSeconds(2.9f);
    EXPECT_TRUE(WolfLineUp());
    GameSeconds(0.2f);  // the first line's five seconds end and take the second down
    EXPECT_FALSE(WolfLineUp());
}

TEST_F(Lines, AWolfLineStaysUpWhileTheGameIsPaused) {
    SetUpDevice();
    Stats::Of(engine()).scores = 1;
    Frames(1);
    Tap("Pause_ButtonOff");
    Seconds(8);
    EXPECT_TRUE(WolfLineUp());
    Tap("Pause_ButtonOff");
    GameSeconds(5);
    EXPECT_FALSE(WolfLineUp());
}

TEST_F(Lines, TheRabbitSpeaksOnceItHasArrivedAndLeavesAfterItsDelay) {
    SetUpDevice();
    engine::GameObject& rabbit = SendRabbit();
    auto* rabbitAnim = rabbit.GetComponent<engine::Animation>();
    Frames(2);
    EXPECT_TRUE(rabbitAnim->isPlaying());
    EXPECT_FALSE(ReplicaUp());  // not while it arrives
    while (rabbitAnim->isPlaying()) {
        Frames(1);
    }
    Frames(1);
    EXPECT_TRUE(ReplicaUp());
    EXPECT_EQ(
        Text("RabbitsPhrase"),
        GameStats::Localization::Of(engine().services()).phrases.at(Stats::Of(engine()).scores));
    EXPECT_TRUE(Played(Sounds(), "RabbitSpeak"));
    // Real seconds, whatever the game's speed.
    clock().SetTimeScale(2.0f);
    const float textDelay = rabbit.GetComponent<classic::Rabbit>()->textDelay;
    Seconds(textDelay - 0.1f);
    EXPECT_TRUE(ReplicaUp());
    Seconds(0.15f);
    EXPECT_FALSE(ReplicaUp());
    ASSERT_TRUE(rabbitAnim->playingClip());
    EXPECT_EQ(rabbitAnim->playingClip()->name, "Rabbit2");
    Seconds(3);
    EXPECT_FALSE(ReplicaUp());  // done: it never speaks again
    EXPECT_EQ(Count(Sounds(), "RabbitSpeak"), 0);
}

TEST_F(Lines, APauseStretchesTheReplica) {
    SetUpDevice();
    engine::GameObject& rabbit = SendRabbit();
    while (!ReplicaUp()) {
        Frames(1);
    }
    const float textDelay = rabbit.GetComponent<classic::Rabbit>()->textDelay;
    Tap("Pause_ButtonOff");
    Seconds(textDelay + 2);
    EXPECT_TRUE(ReplicaUp());
    Tap("Pause_ButtonOff");
    Seconds(textDelay);
    EXPECT_FALSE(ReplicaUp());
}

TEST_F(Lines, ARabbitWithoutArrivalSpeaksAtOnceAndOneArrivingTooLongSaysNothing) {
    SetUpDevice();
    launcher().rabbitScores = 1 << 20;  // only this test's own rabbit
    Stats::Of(engine()).scores = PhraseScore();
    engine::GameObject& quick = world().CreateObject("QuickRabbit");
    quick.AddComponent<engine::Animation>();
    quick.AddComponent<classic::Rabbit>();
    Frames(2);  // its start, then its first frame
    EXPECT_TRUE(ReplicaUp());
    Seconds(3.5f);
    ASSERT_FALSE(ReplicaUp());

    engine::GameObject& slow = world().Instantiate(*launcher().rabbit);
    slow.GetComponent<classic::Rabbit>()->textDelay = 0.3f;  // shorter than its arrival
    Sounds();
    Seconds(2);
    EXPECT_FALSE(Played(Sounds(), "RabbitSpeak"));
    EXPECT_EQ(slow.GetComponent<engine::Animation>()->playingClip(), nullptr);
    EXPECT_EQ(slow.GetComponent<classic::Rabbit>()->time, -1.0f);
}

}  // namespace
