// The device around the game on the real scenes: the misses display, the end of a run, the
// wolf's controls, the pause button with its panel and exit question, the music and the resume
// of a saved run.

#include "classic/GameOverWatch.h"
#include "classic/device_fixture.h"

namespace {

using devicetest::DeviceTest;
using devicetest::kChuteLD;
using devicetest::kChuteLU;
using devicetest::kChuteRD;
using devicetest::kChuteRU;
using devicetest::Options;
using devicetest::Stats;

// Adds two helpers to the shared fixture. Running() gets a test past the start panel and the
// resume check; tests about the panel, the first frames or the resume itself call StartDevice or
// StartEngine with LoadDevice instead, because Running() would already have gone past what they
// look at.
class Device : public DeviceTest {
protected:
    // Which of the three miss icons show, as "110".
    std::string Icons() {
        // The string runs Foul1 to Foul3 and a '1' is an icon still lit. Misses put icons out from
        // the right, so one miss reads "110" and two read "100".
        std::string shown;
        for (const char* icon : {"Fouls/Foul1", "Fouls/Foul2", "Fouls/Foul3"}) {
            shown += Shown(icon) ? '1' : '0';
        }
        return shown;
    }
    // The order matters: the panel holds the game clock at 0, so it must go before any game time
    // can pass, and launches stop before the wait so that no egg can fall in it and add a miss.
    // The last Sounds() drops its result; it takes what has piled up so far, so a test sees only
    // the sounds it causes itself.
    void Running(int index = 0) {
        StartDevice(index);
        if (Exists("WhatToDo")) {
            ReleaseStartPanel();
        }
        NoLaunches();
        GameSeconds(3.6f);  // the music starts and the resume check has run
        Sounds();
    }
};

TEST_F(Device, TheMissesDisplayBlinksAnIconForTwoSecondsPerMiss) {
    // StartEngine copies startRun into the new engine's stats, so it has to be set before
    // Running(). A test that changes a run already in play writes to Stats::Of(engine()) instead.
    startRun.fouls = 1;
    Running();
    EXPECT_EQ(Icons(), "110");      // shown at once on the first frame, no blink
    Stats::Of(engine()).fouls = 3;  // two misses at once: icon 1 blinks out, then icon 0
    // The waits add up to 0.25, 0.75, 1.25, 1.75, 2.3, 2.8 and 4.3 s, which lands each sample
    // inside a half-second phase and not on its edge. Foul2 is out, lit, out, lit over the first
    // two seconds and then stays out; Foul1 begins its own two seconds only then, so it is out at
    // 2.3, lit at 2.8 and out for good at 4.3.
    const struct {
        float after;
        const char* icons;
    } steps[] = {{0.25f, "100"}, {0.5f, "110"}, {0.5f, "100"}, {0.5f, "110"},
                 {0.55f, "000"}, {0.5f, "100"}, {1.5f, "000"}};
    float at = 0;
    for (const auto& step : steps) {
        Seconds(step.after);
        at += step.after;
        EXPECT_EQ(Icons(), step.icons) << at;
    }
    // Misses taken back show again at once.
    Stats::Of(engine()).fouls = 0;
    Frames(1);
    EXPECT_EQ(Icons(), "111");
}

// Misses present at load are not blinked through one after another: that would keep the later
// icons lit for seconds, while here all three are out within a few frames.
TEST_F(Device, WithThreeMissesAtTheStartTheIconsStayOut) {
    startRun.fouls = 3;
    StartDevice(0);
    Frames(5);
    EXPECT_EQ(Icons(), "000");
}

TEST_F(Device, TheThirdMissEndsTheRunAndGameAStartsANewOne) {
    startRun.fouls = 2;
    Running();
    // Saved only after Running(), since the resume check in there would otherwise act on it and
    // load level 3.
    store().SetInt("Level", 3);  // as a heart would have saved it
    OnlyLaunch({"classic_egg"});
    // Puts one egg on the screen so that the end of the run has something to clear. The launch
    // resets the launcher's delay, so NoLaunches() must come again after the frame or more items
    // could follow.
    LaunchNow();
    Frames(1);
    NoLaunches();
    ASSERT_EQ(ActiveCopies("classic_egg").size(), 1u);
    Stats::Of(engine()).fouls = 3;
    Frames(1);
    EXPECT_TRUE(Shown("GameOver"));
    EXPECT_TRUE(Played(Sounds(), "Fail"));
    EXPECT_TRUE(ActiveCopies("classic_egg").empty());
    EXPECT_FALSE(launcher().enabled());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().GetInt("Level", -1), 0);  // a lost run is not resumed
    EXPECT_GT(clock().timeScale(), 0.0f);       // Game A / Game B still answer

    Tap("GameA");
    EXPECT_TRUE(Shown("GameA/GameAQuestion"));
    // The lost run has already left 0 here, so a new value is stored first; otherwise the check
    // below would pass even if the new run cleared nothing.
    store().SetInt("Level", 2);
    Tap("GameA/Yes");
    Frames(1);
    EXPECT_EQ(store().GetInt("Level", -1), 0);  // a new run clears the resume point
    EXPECT_EQ(buildIndex(), 0);
    EXPECT_EQ(Stats::Of(engine()).scores, 0);
    EXPECT_EQ(Stats::Of(engine()).fouls, 0);
    EXPECT_TRUE(Stats::Of(engine()).isGameModeA);
    EXPECT_FALSE(Shown("GameOver"));
    EXPECT_TRUE(Shown("WhatToDo"));
}

TEST_F(Device, ThePauseButtonStillPausesAndResumesAfterTheRunHasEnded) {
    Running();
    Stats::Of(engine()).fouls = 3;
    Frames(1);
    Tap("Pause_ButtonOff");
    EXPECT_EQ(clock().timeScale(), 0.0f);
    Tap("Pause_ButtonOff");
    EXPECT_EQ(clock().timeScale(), 1.0f);
}

struct TurnCase {
    const char* what;
    engine::Key key;
    int from, to;
};

// Letter keys name a chute outright, and their rows start on the other side to show it. Arrow keys
// change one direction and keep the other: left from RU gives LU, left from RD gives LD, and down
// from RD changes nothing.
TEST_F(Device, TheWolfTurnsByKeysAndTheBasketFollows) {
    Running();
    const TurnCase cases[] = {
        {"Q", engine::Key::Q, kChuteRD, kChuteLU},
        {"A", engine::Key::A, kChuteRD, kChuteLD},
        {"P", engine::Key::P, kChuteLD, kChuteRU},
        {"L", engine::Key::L, kChuteLU, kChuteRD},
        {"left", engine::Key::Left, kChuteRU, kChuteLU},
        {"left", engine::Key::Left, kChuteRD, kChuteLD},
        {"right", engine::Key::Right, kChuteLD, kChuteRD},
        {"up", engine::Key::Up, kChuteLD, kChuteLU},
        {"up", engine::Key::Up, kChuteRD, kChuteRU},
        {"down", engine::Key::Down, kChuteRU, kChuteRD},
        {"down", engine::Key::Down, kChuteRD, kChuteRD},
    };
    // Both arrays are indexed by the kChute constants, so their order must stay LD, LU, RU, RD.
    const char* poses[] = {"Wolf/Wolf_LD", "Wolf/Wolf_LU", "Wolf/Wolf_RU", "Wolf/Wolf_RD"};
    const char* names[] = {"LD", "LU", "RU", "RD"};
    for (const TurnCase& c : cases) {
        wolf().SetPose(c.from);
        KeyDown(c.key);
        EXPECT_EQ(wolf().pose(), c.to) << c.what << " from " << names[c.from];
        EXPECT_EQ(Stats::Of(engine()).wolfPose, names[c.to]) << c.what;
        // Checks all four pictures, so a pose left showing next to the new one fails too.
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(Shown(poses[p]), p == c.to) << c.what;
        }
        const engine::Vec2 basket = Object("Basket").transform().position().xy();
        EXPECT_EQ(basket, wolf().basketPoints[std::size_t(c.to)]) << c.what;
    }
}

TEST_F(Device, TheWolfTurnsByTheControlButtonsAndByTapsOnTheScreenQuarters) {
    Running();
    const char* controls[] = {"Control_LD", "Control_LU", "Control_RU", "Control_RD"};
    for (int chute = 0; chute < 4; ++chute) {
        // Starts from a pose other than the target, so the match can only come from the tap.
        wolf().SetPose(chute == kChuteRD ? kChuteLD : kChuteRD);
        Tap(controls[chute]);
        EXPECT_EQ(wolf().pose(), chute) << controls[chute];
    }
    // World positions: the sign of x picks the side and y the upper or lower chute. The last two
    // lie near the middle and near a corner, to show that the whole quarter answers and not just a
    // spot in it.
    const struct {
        engine::Vec2 at;
        int chute;
    } taps[] = {{{-3, 3}, kChuteLU}, {{-3, -1}, kChuteLD},      {{3, 3}, kChuteRU},
                {{3, -1}, kChuteRD}, {{-0.2f, 1.3f}, kChuteLU}, {{4.5f, -4.8f}, kChuteRD}};
    for (const auto& tap : taps) {
        wolf().SetPose(tap.chute == kChuteLU ? kChuteRD : kChuteLU);
        TapAt(tap.at);
        EXPECT_EQ(wolf().pose(), tap.chute) << tap.at.x << "," << tap.at.y;
    }
    // The device's own buttons do not turn it.
    wolf().SetPose(kChuteLU);
    Tap("GameB");
    EXPECT_EQ(wolf().pose(), kChuteLU);
}

TEST_F(Device, TheWolfStaysPutWhileTheGameIsHeld) {
    StartDevice(0);  // under the start panel
    Frames(1);
    KeyDown(engine::Key::Q);
    // This point would turn the wolf to LD in a running game, as the quarter taps show; here it
    // must stay at RD, the pose it has on loading.
    TapAt({-3, -1});
    EXPECT_EQ(wolf().pose(), kChuteRD);
    ReleaseStartPanel();
    Tap("Pause_ButtonOff");
    KeyDown(engine::Key::A);
    EXPECT_EQ(wolf().pose(), kChuteRD);
    Tap("Pause_ButtonOff");
    // The press that answers a question lets the game go; it is no tap on the screen below.
    wolf().SetPose(kChuteLU);
    Tap("GameB");
    Tap("GameB/No");
    // The game has to be running again here, or an unmoved wolf would prove nothing. The tap that
    // follows shows that the screen does answer once the question's own press is over.
    ASSERT_EQ(clock().timeScale(), 1.0f);
    EXPECT_EQ(wolf().pose(), kChuteLU);
    TapAt({3, -1});
    EXPECT_EQ(wolf().pose(), kChuteRD);
}

TEST_F(Device, PauseHoldsTheGameAndResumesAtItsSpeed) {
    Running();
    Stats::Of(engine()).scores = 301;
    // A speed other than 1 tells a restored speed from a reset one. The clock and gameSpeed are
    // set together because pausing zeroes both and resuming must bring both back.
    clock().SetTimeScale(1.4f);
    Stats::Of(engine()).gameSpeed = 1.4f;
    Tap("Pause_ButtonOff");
    EXPECT_TRUE(Played(Sounds(), "Button"));
    EXPECT_TRUE(Stats::Of(engine()).isPaused);
    EXPECT_FALSE(Stats::Of(engine()).isControlsOn);
    EXPECT_EQ(clock().timeScale(), 0.0f);
    EXPECT_EQ(Stats::Of(engine()).gameSpeed, 0.0f);
    for (const char* part : {"PausePanel", "PauseWord", "PauseHint"}) {
        EXPECT_TRUE(Shown(std::string("Pause_ButtonOff/") + part)) << part;
    }
    auto* music = Object("Music").GetComponent<engine::AudioSource>();
    // The music takes its new volume on the next frame, not in the tap itself, hence a frame
    // before each volume check.
    Frames(1);
    EXPECT_FLOAT_EQ(music->volume, 0.01f);
    // Game A/B answer nothing while paused.
    Tap("GameB");
    EXPECT_FALSE(Shown("Buttons/DialogGround"));

    Tap("Pause_ButtonOff");
    EXPECT_FALSE(Stats::Of(engine()).isPaused);
    EXPECT_FLOAT_EQ(clock().timeScale(), 1.4f);
    EXPECT_FLOAT_EQ(Stats::Of(engine()).gameSpeed, 1.4f);
    EXPECT_FALSE(Shown("Pause_ButtonOff/PausePanel"));
    Frames(1);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
}

TEST_F(Device, UnderTheStartPanelThePauseButtonDoesNotStartTheGame) {
    StartDevice(0);
    Tap("Pause_ButtonOff");
    EXPECT_TRUE(Played(Sounds(), "Button"));
    EXPECT_EQ(clock().timeScale(), 0.0f);
    EXPECT_TRUE(Shown("WhatToDo"));
}

TEST_F(Device, LosingFocusPausesARunningGameWithoutASound) {
    Running();
    Focus(false);
    EXPECT_TRUE(Stats::Of(engine()).isPaused);
    EXPECT_EQ(clock().timeScale(), 0.0f);
    EXPECT_TRUE(Shown("Pause_ButtonOff/PausePanel"));
    EXPECT_FALSE(Played(Sounds(), "Button"));
    Focus(true);  // coming back leaves it paused
    // Losing focus pauses and does not toggle: a second loss on a paused game must not set it
    // running.
    Focus(false);
    EXPECT_TRUE(Stats::Of(engine()).isPaused);
    Tap("Pause_ButtonOff");
    EXPECT_EQ(clock().timeScale(), 1.0f);
}

TEST_F(Device, EscapeAsksToLeaveAndNoLeavesThePanelUp) {
    Running();
    Key(engine::Key::Escape);
    EXPECT_TRUE(Shown("Pause_ButtonOff/ExitQuestion"));
    EXPECT_TRUE(Shown("Pause_ButtonOff/Yes"));
    EXPECT_TRUE(Shown("Buttons/DialogGround"));
    // This object is shown and hidden by its scale, 1 or 0, so the test reads ScaleX and not
    // Shown().
    EXPECT_EQ(ScaleX("adv"), 1.0f);
    EXPECT_EQ(clock().timeScale(), 0.0f);
    EXPECT_FALSE(Stats::Of(engine()).isPaused);  // the music keeps its volume under the question
    // Escape again answers No (the question's own button): back to a paused game.
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("Pause_ButtonOff/ExitQuestion"));
    EXPECT_FALSE(Shown("Buttons/DialogGround"));
    EXPECT_EQ(ScaleX("adv"), 0.0f);
    // Answering No does not return to play. The game goes from the question into an ordinary
    // pause, and it takes the pause button to start it again.
    EXPECT_TRUE(Stats::Of(engine()).isPaused);
    EXPECT_TRUE(Shown("Pause_ButtonOff/PausePanel"));
    EXPECT_EQ(clock().timeScale(), 0.0f);
    // Escape while paused does nothing.
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("Pause_ButtonOff/ExitQuestion"));
    Tap("Pause_ButtonOff");
    EXPECT_EQ(clock().timeScale(), 1.0f);

    Key(engine::Key::Escape);
    EXPECT_TRUE(Shown("Pause_ButtonOff/ExitQuestion"));  // asked again, the second time too
    Tap("Pause_ButtonOff/Yes");
    EXPECT_TRUE(engine().platform().quitRequested());
}

// Unlike No on the exit question, closing a game question puts the game straight back to speed 1,
// with no pause in between.
TEST_F(Device, EscapeUnderAGameQuestionOnlyClosesIt) {
    Running();
    Tap("GameB");
    ASSERT_TRUE(Shown("GameB/GameBQuestion"));
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("GameB/GameBQuestion"));
    EXPECT_FALSE(Shown("Pause_ButtonOff/ExitQuestion"));
    EXPECT_EQ(clock().timeScale(), 1.0f);
}

// The size is half the visible height. It stays 5.402 at 16:9 and wider; on a narrower screen it
// grows to keep the width of 16:9, so 4:3 gives 5.402 * (16/9) / (4/3) = 7.2027.
TEST_F(Device, TheCameraKeepsTheWholeDeviceOnNarrowScreens) {
    const struct {
        int width, height;
        float size;
    } screens[] = {{1920, 1080, 5.402f}, {2160, 1080, 5.402f}, {1024, 768, 7.2027f}};
    for (const auto& s : screens) {
        Options options;
        options.width = s.width;
        options.height = s.height;
        StartDevice(0, options);
        EXPECT_NEAR(engine().world().mainCamera()->orthographicSize, s.size, 1e-3f) << s.width;
    }
}

// Ukrainian is listed to show that only Russian itself picks the Russian texture; related
// languages get the English one.
TEST_F(Device, TheDeviceShowsRussianLabelsOnlyForRussian) {
    const struct {
        const char* language;
        const char* texture;
    } cases[] = {{"Russian", "classic/device_ru.png"},
                 {"Ukrainian", "classic/device_en.png"},
                 {"English", "classic/device_en.png"},
                 {"German", "classic/device_en.png"}};
    for (const auto& c : cases) {
        Options options;
        options.language = c.language;
        StartDevice(0, options);
        const auto* device = Object("Device").GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(device->activeMaterial()->mainTexture->path, c.texture) << c.language;
    }
}

TEST_F(Device, ASavedRunResumesAtItsLevelOnceTheMusicStarts) {
    // The engine and the scene are started separately because each engine has its own store, and
    // the saved run must be in it before the device scene loads.
    StartEngine(Options());
    store().SetInt("Level", 3);
    store().SetInt("Fouls", 1);
    store().SetInt("GameMode", 1);
    LoadDevice(0);
    ReleaseStartPanel();
    auto* music = Object("Music").GetComponent<engine::AudioSource>();
    // The two waits close in on the moment of the check: at 3.4 s of game time nothing has
    // happened, and by 3.55 s the saved level is loading. Level 3 then brings a score of 3 * 200 =
    // 600.
    GameSeconds(3.4f);
    EXPECT_EQ(buildIndex(), 0);
    EXPECT_EQ(music->volume, 0.0f);
    GameSeconds(0.15f);
    Frames(1);
    EXPECT_EQ(buildIndex(), 3);
    EXPECT_EQ(Stats::Of(engine()).scores, 600);
    EXPECT_EQ(Stats::Of(engine()).fouls, 1);
    EXPECT_FALSE(Stats::Of(engine()).isGameModeA);
    EXPECT_EQ(store().GetInt("Level", -1), 3);
    // One music source for the run: the level's own went, the check does not run again.
    Frames(1);
    int musics = 0;
    world().ForEachObject([&](engine::GameObject& o) { musics += o.name() == "Music"; });
    EXPECT_EQ(musics, 1);
    EXPECT_FLOAT_EQ(Object("Music").GetComponent<engine::AudioSource>()->volume, 0.3f);
    EXPECT_FALSE(Shown("Pause_ButtonOff/Ready"));
    // A different saved level is the bait: a second check would move the game to scene 1.
    store().SetInt("Level", 1);
    Seconds(2);
    EXPECT_EQ(buildIndex(), 3);
}

// The music object outlives a change of level but must not follow the player into a scene of the
// main roster.
TEST_F(Device, TheRunsMusicGoesWithTheMenu) {
    Running();
    ASSERT_TRUE(world().Find("Music"));
    world().LoadScene("ChooseTheGame");
    Frames(3);
    EXPECT_EQ(world().activeScene().roster, "main");
    EXPECT_EQ(world().Find("Music"), nullptr);
}

TEST_F(Device, TheResumeCheckLooksAtTheSavedLevelAndMisses) {
    const struct {
        int level, fouls;
        int index;  // -1: stays, nothing resumed
        int scores;
    } cases[] = {{0, 0, -1, 0}, {2, 3, -1, 0}, {7, 2, 4, 800}, {-2, 0, -1, 0}, {1, 2, 1, 200}};
    for (const auto& c : cases) {
        StartEngine(Options());
        store().SetInt("Level", c.level);
        store().SetInt("Fouls", c.fouls);
        LoadDevice(0);
        ReleaseStartPanel();
        GameSeconds(3.6f);
        Frames(1);
        EXPECT_EQ(buildIndex(), c.index < 0 ? 0 : c.index) << c.level << "/" << c.fouls;
        EXPECT_EQ(Stats::Of(engine()).scores, c.scores) << c.level;
        if (c.index < 0) {
            EXPECT_FALSE(Shown("Pause_ButtonOff/Ready")) << c.level;
            // A run that starts at 0 clears the resume point once the check is done.
            EXPECT_EQ(store().GetInt("Level", -1), 0) << c.level;
        }
    }
}

TEST_F(Device, ALevelSceneMarksTheLevelReached) {
    const struct {
        int scores;
        int saved;  // -1: nothing written
    } cases[] = {{400, 2}, {800, 4}, {1001, -1}, {437, -1}};
    for (const auto& c : cases) {
        StartEngine(Options());
        // Set after StartEngine, which overwrites the stats with startRun. The loaded scene is 2
        // in each case, so the saved level comes from the score: 400 / 200 = 2 and 800 / 200 = 4,
        // while 437 and 1001 are not multiples of 200 and write nothing.
        Stats::Of(engine()).scores = c.scores;
        LoadDevice(2);
        EXPECT_EQ(store().GetInt("Level", -1), c.saved) << c.scores;
    }
}

TEST_F(Device, TheWolfsLinesComeInThePlayersLanguage) {
    for (const char* language : {"English", "Russian"}) {
        Options options;
        options.language = language;
        StartDevice(0, options);
        ReleaseStartPanel();
        NoLaunches();
        // The first point is what makes the wolf speak, on the next frame.
        Stats::Of(engine()).scores = 1;
        Frames(1);
        EXPECT_EQ(ScaleX("WolfBalloon"), 1.0f);
        const std::string line = Text("WolfBalloon/WolfLine");
        // 0xD0 is the first byte of many Cyrillic letters in UTF-8 and does not occur in ASCII
        // text, so one search tells the two languages apart without fixing the wording of the
        // line.
        const bool cyrillic = line.find("\xD0") != std::string::npos;
        EXPECT_EQ(cyrillic, std::string(language) == "Russian") << line;
        // Just over five seconds, by which time the balloon has been scaled back to 0.
        GameSeconds(5.05f);
        EXPECT_EQ(ScaleX("WolfBalloon"), 0.0f);
    }
}

}  // namespace
