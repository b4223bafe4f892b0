// What the field shows of the run beside the score: the misses, the best score and its beating.
#include "engine/Store.h"
#include "field/level_fixture.h"

namespace fieldtest {
namespace {

using GameStats::Stats;

class RunFeedbackTest : public LevelTest {
protected:
    int savedRecord = -1;  // < 0: no record saved

    // Puts the record in the store ahead of the level, so the field finds it there from its first
    // frame. A test therefore sets savedRecord before it calls StartLevel.
    void BeforeLevelLoads() override {
        if (savedRecord >= 0) {
            engine().store().SetInt(GameStats::Keys::Record, savedRecord);
        }
    }
    // Counts the marks that are shown, whichever sockets hold them, so a test checks the number
    // and not the order of filling.
    int MarksShown() {
        int n = 0;
        for (const char* socket :
             {"MissTally/Socket1/Mark", "MissTally/Socket2/Mark", "MissTally/Socket3/Mark"}) {
            n += Shown(socket) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(RunFeedbackTest, MarksFollowTheMissesOfTheRunAndAResumedRunShowsItsOwnAtOnce) {
    startRun.fouls = 2;
    StartLevel(2);
    EXPECT_EQ(MarksShown(), 2);  // the first frame, no animation to wait for

    struct Step {
        int fouls;
        int marks;
    };
    // A heart lifts a mark out, a miss drops one in; more than three never shows more.
    const Step steps[] = {{1, 1}, {0, 0}, {1, 1}, {3, 3}, {5, 3}, {2, 2}, {-1, 0}};
    for (const Step& s : steps) {
        // The count is written directly, without a catch or a miss, so the marks have to follow
        // the number itself. A count of -1 must show none, and going from 5 to 2 takes away just
        // one of the three shown.
        Stats::Of(engine()).fouls = s.fouls;
        // Leaves time for a mark to finish moving in or out before the count.
        Seconds(0.6f);
        EXPECT_EQ(MarksShown(), s.marks) << "fouls " << s.fouls;
    }
}

TEST_F(RunFeedbackTest, AMissedEggDropsAMarkAndFlashesTheScreenUnlessMotionIsReduced) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        StartLevel(1);
        // Written after the level has loaded, so the setting must take effect on a field that is
        // already running.
        engine().store().SetInt(GameStats::Keys::ReducedMotion, reduced ? 1 : 0);
        NoLaunches();
        CloseInstructions();
        Roll("Egg", 0);  // the wolf starts facing RD
        for (int frame = 0; frame < 600 && Stats::Of(engine()).fouls == 0; ++frame) {
            Frames(1);
        }
        ASSERT_EQ(Stats::Of(engine()).fouls, 1);
        Frames(2);
        // Read now and checked later, because the flash is gone after the second that follows.
        const bool flashed = Shown("MissFlash");
        Seconds(1);
        EXPECT_EQ(flashed, !reduced);
        EXPECT_FALSE(Shown("MissFlash"));
        EXPECT_EQ(MarksShown(), 1) << "the mark is no motion to spare";
    }
}

TEST_F(RunFeedbackTest, PassingTheBestScoreShowsTheBannerOnceARun) {
    struct Case {
        int record;      // saved before the level, < 0: none
        int startScore;  // the score the level starts with
        bool banner;
    };
    const Case cases[] = {
        {5, 0, true},    // passed in this level
        {0, 0, false},   // nothing to beat yet
        {-1, 0, false},  // the very first game
        {8, 8, false},   // beaten in an earlier level: already said there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "record " << c.record << " start " << c.startScore);
        savedRecord = c.record;
        startRun.scores = c.startScore;
        StartLevel(1);
        // One point past both the record and the starting score: 6 for a record of 5, 9 for a run
        // that starts at 8 with a record of 8, and 1 when nothing is saved.
        const int goal = std::max(c.record, c.startScore) + 1;
        Stats::Of(engine()).scores = goal;
        Frames(2);
        EXPECT_EQ(Shown("NewBestBanner"), c.banner);
        // Lets the banner leave, so that the next point would show a second one if it came.
        Seconds(3);
        EXPECT_FALSE(Shown("NewBestBanner"));
        Stats::Of(engine()).scores = goal + 1;
        Frames(2);
        EXPECT_FALSE(Shown("NewBestBanner")) << "a second time";
    }
}

TEST_F(RunFeedbackTest, TheLosePanelShowsTheBestScoreAndABadgeWhenThisRunHoldsIt) {
    struct Case {
        int record;
        int score;
        bool badge;
    };
    // A tie earns no badge: 10 against 10 leaves the old record standing.
    const Case cases[] = {{10, 12, true}, {10, 9, false}, {10, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "record " << c.record << " score " << c.score);
        savedRecord = c.record;
        StartLevel(1);
        Stats::Of(engine()).scores = c.score;
        // Score and record are written by hand as a run would leave them: 12 beats 10 and is
        // stored, while 9 leaves 10. In the first and last case score and stored record are equal,
        // so those two values alone cannot decide the badge.
        engine().store().SetInt(GameStats::Keys::Record, std::max(c.record, c.score));
        Frames(1);
        // Shown directly, so no run has to be lost to reach the panel.
        Object("LosePanel").SetActive(true);
        Frames(2);
        EXPECT_EQ(Shown("LosePanel/NewBestBadge"), c.badge);
        EXPECT_EQ(Text("LosePanel/Best"), "Best: " + std::to_string(std::max(c.record, c.score)));
    }
}

TEST_F(RunFeedbackTest, TheLevelThemePlaysStillsWhileNothingIsHeardAndGoesOnWhereItWas) {
    StartLevel(3);
    auto& music = *Object("ThemeLoop").GetComponent<engine::AudioSource>();
    Frames(2);
    ASSERT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip->name, "field_3");
    CloseInstructions();
    // Takes the theme well past the 0.2 s tolerance used below, so a restart from zero would be
    // noticed.
    Seconds(2);
    const float before = music.time();

    Tap("Pause");
    Frames(1);
    EXPECT_FALSE(music.isPlaying()) << "the pause veil is up";
    // A full second of pause, far more than the tolerance, would show if the theme ran on unheard.
    Seconds(1);
    Tap("Pause");
    Frames(1);
    ASSERT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), before, 0.2f) << "it goes on, not over";

    Focus(false);
    Frames(1);
    EXPECT_FALSE(music.isPlaying()) << "out of focus";
    // Switched off before focus returns, so regaining focus alone must not start the theme.
    engine().audio().SetListenerVolume(0);
    Focus(true);
    Frames(1);
    EXPECT_FALSE(music.isPlaying()) << "the sound switched off";
    engine().audio().SetListenerVolume(1);
    Frames(1);
    ASSERT_TRUE(Shown("PausePanel")) << "losing focus paused the field";
    EXPECT_FALSE(music.isPlaying());
    // Focus and volume are back by now, so the pause is the last thing holding the theme, and this
    // tap lifts it.
    Tap("Pause");
    Frames(1);
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
}  // namespace fieldtest
