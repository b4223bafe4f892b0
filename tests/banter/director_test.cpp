/*
 * Drives the banter director in small scenes and checks which line goes up, when, over which
 * balloon and with which voice. A test boots an engine, loads a scene and steps frames; it then
 * makes the director speak either by calling Say or by changing the scores in Stats, which the
 * director looks at as frames run. The director's time is the stamp of the last line: a change in
 * it shows that a line went up, and setting it far back makes the director idle. What is stored or
 * scored before Load is what the new director finds at its start. Voices empties the journal, so
 * tests call it beforehand to drop older entries.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "banter_fixture.h"
#include "state/Stats.h"

namespace banter_test {
namespace {

using banter::ItemEvent;
using banter::Phrases;
using GameStats::ItemKind;
using GameStats::Stats;

// Packs a call of Say for the case tables. The director is an argument and the two values are
// captured by copy, because the function is built before the director is fetched and outlives this
// call.
std::function<void(Phrases&)> Said(ItemEvent event, ItemKind kind) {
    return [event, kind](Phrases& d) { d.Say(event, kind); };
}

constexpr const char* kRussianRecord = "Ха-ха, Волк, рекорд! РЕКО-О-ОРД!!!";

// Wants an exact match with a whole entry, never a part of one. It takes the phrase arrays as well
// as the vector of log lines.
template <class List>
bool In(const List& lines, const std::string& text) {
    return std::find(std::begin(lines), std::end(lines), text) != std::end(lines);
}

class DirectorTest : public BanterTest {
protected:
    // Writes to the store of the engine that is running, so it must come after Boot, which builds
    // a new one.
    void StoreRecord(int value) { engine().store().SetInt(GameStats::Keys::Record, value); }

    // Runs frames and returns every line that went up, with the real time it went up at.
    std::vector<std::pair<float, std::string>> Transcript(float seconds) {
        // Watches the stamp and not the text, so a line being cleared adds no entry and the same
        // line said twice would add two.
        std::vector<std::pair<float, std::string>> lines;
        // A line that is already up when the call begins is not reported.
        float stamp = director().time;
        // Counts 60 frames to a second: 10 seconds are 600 frames.
        for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
            Frames(1);
            if (director().time != stamp) {
                stamp = director().time;
                lines.emplace_back(stamp, Text());
            }
        }
        return lines;
    }
};

// An urgent line goes up over whatever is there, while the others are dropped until the gap since
// the last line has passed.
TEST_F(DirectorTest, UrgentLinesReplaceAtOnceOthersWaitForTheGap) {
    struct Case {
        const char* name;
        std::function<void(Phrases&)> call;
        bool urgent;
    };
    const std::vector<Case> cases = {
        {"PickedBomb", Said(ItemEvent::Picked, ItemKind::Bomb), true},
        {"PickedLightning", Said(ItemEvent::Picked, ItemKind::Lightning), true},
        {"FallenEgg", Said(ItemEvent::Fallen, ItemKind::Egg), true},
        {"PickedGlue", Said(ItemEvent::Picked, ItemKind::Glue), false},
        {"PickedHeart", Said(ItemEvent::Picked, ItemKind::Heart), false},
        {"NewBomb", Said(ItemEvent::Launched, ItemKind::Bomb), false},
        {"NewLightning", Said(ItemEvent::Launched, ItemKind::Lightning), false},
        {"NewHeart", Said(ItemEvent::Launched, ItemKind::Heart), false},
        {"NewGlue", Said(ItemEvent::Launched, ItemKind::Glue), false},
    };
    BootIn("level_1");
    Phrases& d = director();
    for (const Case& c : cases) {
        // Longer than the gap, so the line left by the case before is out of the way.
        Seconds(2);
        // A picked lightning is itself urgent, so it is certain to go up.
        d.Say(ItemEvent::Picked, ItemKind::Lightning);  // a line is up
        const float before = d.time;
        // Moves the clock on, since a line said in the same instant could carry the same stamp and
        // look like silence.
        Frames(1);
        c.call(d);
        EXPECT_EQ(d.time != before, c.urgent) << c.name;
    }

    // The gap is counted on the real clock even when the game runs twice as fast.
    Seconds(2);
    d.Say(ItemEvent::Picked, ItemKind::Bomb);
    const std::string bombLine = Text();
    EXPECT_EQ(Balloon(), "WolfBalloon");
    EXPECT_TRUE(In(d.pickedBomb, bombLine));
    // At double speed 1.4 real seconds are 2.8 seconds of game time. The heart is still refused
    // then, so the gap cannot be counted in game time; at 1.6 real seconds it is over.
    engine().time().SetTimeScale(2);
    Seconds(1.4f);
    d.Say(ItemEvent::Picked, ItemKind::Heart);
    EXPECT_EQ(Text(), bombLine);
    Seconds(0.2f);
    EXPECT_EQ(Text(), "") << "an idle frame clears the line";
    EXPECT_EQ(Balloon(), "");
    d.Say(ItemEvent::Picked, ItemKind::Heart);
    EXPECT_TRUE(In(d.pickedHeart, Text()));
    EXPECT_EQ(Balloon(), "WolfBalloon");
}

// Counts how often each kind speaks over many idle calls and holds that against its chance, one in
// 15 or one in 2.
TEST_F(DirectorTest, FallenItemsSpeakByChanceAndOnlyWhenIdle) {
    struct Case {
        const char* name;
        std::function<void(Phrases&)> call;
        // A pointer to member, so the table can name a list before there is a director to read it
        // from.
        banter::PhraseList6 Phrases::*lines;
        int chanceOutOf;
    };
    const std::vector<Case> cases = {
        {"FallenBomb", Said(ItemEvent::Fallen, ItemKind::Bomb), &Phrases::fallenBomb, 15},
        {"FallenLightning", Said(ItemEvent::Fallen, ItemKind::Lightning), &Phrases::fallenLightning,
         15},
        {"FallenGlue", Said(ItemEvent::Fallen, ItemKind::Glue), &Phrases::fallenGlue, 2},
        {"FallenHeart", Said(ItemEvent::Fallen, ItemKind::Heart), &Phrases::fallenHeart, 2},
    };
    BootIn("level_2");
    Phrases& d = director();
    constexpr int kCalls = 3000;
    for (const Case& c : cases) {
        int said = 0;
        for (int i = 0; i < kCalls; ++i) {
            // Set before each call, because a line that goes up moves the stamp and would make the
            // director busy. The value also serves as a marker: if it is still there after the
            // call, nothing was said.
            d.time = -100;  // idle
            c.call(d);
            if (d.time != -100) {
                ++said;
                EXPECT_TRUE(In(d.*c.lines, Text())) << c.name;
                EXPECT_EQ(Balloon(), "WolfBalloon") << c.name;
            }
        }
        // 3000 calls at one in 15 should give 200 lines, at one in 2 they should give 1500. A
        // quarter either way is allowed, so 150 to 250 and 1125 to 1875.
        const double expected = double(kCalls) / c.chanceOutOf;
        EXPECT_NEAR(said, expected, expected * 0.25) << c.name;

        d.Say(ItemEvent::Picked, ItemKind::Bomb);
        const float busy = d.time;
        for (int i = 0; i < 200; ++i) {
            c.call(d);
        }
        EXPECT_EQ(d.time, busy) << c.name << " spoke over a line that was up";
    }
}

TEST_F(DirectorTest, AnEggLaunchedOrCaughtSaysNothingEvenWhenIdle) {
    BootIn("level_1");
    Phrases& d = director();
    for (ItemEvent event : {ItemEvent::Launched, ItemEvent::Picked}) {
        // Being idle rules out the gap as the reason for the silence.
        d.time = -100;  // idle
        d.Say(event, ItemKind::Egg);
        EXPECT_EQ(d.time, -100) << int(event);
        EXPECT_EQ(Text(), "") << int(event);
    }
}

TEST_F(DirectorTest, FirstLaunchLineOncePerSceneAndNotLostWhileBusy) {
    BootIn("level_2");
    Phrases& d = director();
    d.Say(ItemEvent::Picked, ItemKind::Bomb);
    // Comes while the bomb line is up, so it is refused; the flag must stay false, or the scene
    // would lose its one chance to say the line.
    d.Say(ItemEvent::Launched, ItemKind::Glue);
    EXPECT_FALSE(d.isNewGlue);
    EXPECT_TRUE(In(d.pickedBomb, Text()));

    Seconds(1.6f);
    // Drops the bomb line's voice, so that the check below sees the glue line alone.
    Voices();
    d.Say(ItemEvent::Launched, ItemKind::Glue);
    EXPECT_TRUE(d.isNewGlue);
    EXPECT_TRUE(In(d.newGlue, Text()));
    EXPECT_EQ(Balloon(), "RabbitBalloon");
    EXPECT_EQ(Voices(), std::vector<std::string>{Text()});

    Seconds(1.6f);
    // The gap has passed by now, so only the flag can keep this one quiet.
    d.Say(ItemEvent::Launched, ItemKind::Glue);
    EXPECT_EQ(Text(), "") << "said once per scene";

    Load("level_3");
    Frames(1);
    // Fetched again because d refers to the director of the scene that was left.
    director().Say(ItemEvent::Launched, ItemKind::Glue);
    EXPECT_TRUE(In(director().newGlue, Text())) << "a new scene says it again";
}

// With no stored record there is nothing to beat: the score is saved as it grows, and isRecord
// ends up true without the line having been said.
TEST_F(DirectorTest, FirstGameOnTheDeviceSaysNoRecordButKeepsIt) {
    BootIn("level_1");
    ASSERT_FALSE(engine().store().HasKey(GameStats::Keys::Record));
    for (int score : {1, 2, 3}) {
        Stats::Of(engine()).scores = score;
        Frames(1);
        EXPECT_EQ(engine().store().GetInt(GameStats::Keys::Record), score);
        // Compared with the record line and not with silence, since a score of 3 opens an exchange
        // of its own.
        EXPECT_NE(Text(), kRussianRecord);
    }
    EXPECT_TRUE(director().isRecord);
}

TEST_F(DirectorTest, BeatingTheStoredRecordSaysTheLineOncePerScene) {
    Boot();
    StoreRecord(10);
    // Set before the scene loads, so the director meets a score equal to the record in its first
    // frame.
    Stats::Of(engine()).scores = 10;
    Load("level_1");
    Frames(1);
    EXPECT_EQ(Text(), "") << "equal is no record";

    Stats::Of(engine()).scores = 11;
    Frames(1);
    EXPECT_EQ(Text(), kRussianRecord);
    EXPECT_EQ(Balloon(), "RabbitBalloon");
    EXPECT_EQ(Voices(), std::vector<std::string>{kRussianRecord});
    EXPECT_EQ(engine().store().GetInt(GameStats::Keys::Record), 11);

    // Lets the gap pass, so that the silence at 12 comes from the line being spent and not from a
    // busy director.
    Seconds(1.6f);
    Stats::Of(engine()).scores = 12;
    Frames(1);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(engine().store().GetInt(GameStats::Keys::Record), 12);

    // The store holds 12 by now, so the new scene's director finds a record beaten in its first
    // frame.
    Stats::Of(engine()).scores = 13;
    Load("level_2");
    Frames(1);
    EXPECT_EQ(Text(), kRussianRecord) << "the next level scene says it again";
}

TEST_F(DirectorTest, RecordWhileBusyRetriesAtTheNextScore) {
    Boot();
    StoreRecord(10);
    Stats::Of(engine()).scores = 10;
    Load("level_4");
    Frames(1);
    // Puts a line up before the frame that sees the score of 11, so the record is beaten while the
    // director is busy.
    director().Say(ItemEvent::Picked, ItemKind::Bomb);
    Stats::Of(engine()).scores = 11;
    Frames(1);
    EXPECT_TRUE(In(director().pickedBomb, Text()));
    // Saving and saying are separate: 11 is stored at once, but the line stays owed until it has
    // really gone up.
    EXPECT_FALSE(director().isRecord);
    EXPECT_EQ(engine().store().GetInt(GameStats::Keys::Record), 11);

    Seconds(1.6f);
    Stats::Of(engine()).scores = 12;
    Frames(1);
    EXPECT_EQ(Text(), kRussianRecord);
}

// A row needs its exact score and, for some rows, its scene: 200 starts row 2 in level_2 but
// nothing in level_1 or level_3, and 201 starts nothing even in level_2.
TEST_F(DirectorTest, MilestoneRowsStartOnlyInTheirScenes) {
    struct Case {
        int score;
        const char* scene;
        int row;  // -1: no exchange
    };
    const std::vector<Case> cases = {
        {3, "level_3", 0},    {100, "Workshop", 1}, {200, "level_2", 2},  {200, "level_1", -1},
        {200, "level_3", -1}, {300, "level_5", 3},  {400, "level_3", 4},  {400, "level_2", -1},
        {550, "level_4", 5},  {600, "level_4", 6},  {600, "level_5", -1}, {800, "level_5", 7},
        {800, "level_4", -1}, {850, "level_5", 8},  {900, "level_5", 9},  {910, "level_5", 10},
        {201, "level_2", -1},
    };
    Boot();
    // Above every score in the table, so the record line cannot take the place of an opening.
    StoreRecord(5000);
    for (const Case& c : cases) {
        Stats::Of(engine()).scores = c.score;  // carried over from the level before
        Load(c.scene);
        Frames(1);
        const std::string context = std::to_string(c.score) + " in " + c.scene;
        if (c.row < 0) {
            EXPECT_EQ(Text(), "") << context;
            continue;
        }
        // Only the first turn is due after one frame; the later turns are covered by the next
        // test.
        const std::string& opening = director().dialogs[std::size_t(c.row)][0];
        EXPECT_EQ(Text(), opening) << context;
        EXPECT_EQ(Balloon(), "WolfBalloon") << context;
        EXPECT_EQ(Voices(), std::vector<std::string>{opening}) << context << ": voiced";
    }
}

// Runs whole exchanges at normal, double and half speed and measures the real time between turns.
// Rows 0 and 5 end after two turns because their third cell is blank; row 10 has three.
TEST_F(DirectorTest, ExchangeTurnsKeepTheGapWhateverTheGameSpeed) {
    struct Case {
        int score;
        int row;
        float timeScale;
        std::size_t turns;
    };
    for (const Case c : {Case{3, 0, 1.0f, 2}, Case{910, 10, 2.0f, 3}, Case{550, 5, 0.5f, 2}}) {
        Boot();
        StoreRecord(5000);
        // Starts one point short, at 2, 909 or 549, so the exchange opens under the chosen speed
        // and inside the transcript.
        Stats::Of(engine()).scores = c.score - 1;
        Load("level_3");
        Frames(1);
        engine().time().SetTimeScale(c.timeScale);
        Stats::Of(engine()).scores = c.score;
        const auto lines = Transcript(10);
        const auto& row = director().dialogs[std::size_t(c.row)];
        // Must hold before the loops index the lines. It also fails if a blank third turn goes up
        // as a line of its own.
        ASSERT_EQ(lines.size(), c.turns) << "row " << c.row;
        for (std::size_t turn = 0; turn < c.turns; ++turn) {
            EXPECT_EQ(lines[turn].second, row[turn]) << "row " << c.row << " turn " << turn;
        }
        // Starts at the second turn, as the first has no turn before it to measure from.
        for (std::size_t turn = 1; turn < c.turns; ++turn) {
            const float gap = lines[turn].first - lines[turn - 1].first;
            EXPECT_GT(gap, director().timeOut) << "row " << c.row;
            // A slow game clock may stretch the gap, but never a fast one.
            if (c.timeScale >= 1) {
                EXPECT_LT(gap, director().timeOut + 0.2f) << "row " << c.row;
            }
        }
    }
}

TEST_F(DirectorTest, NothingMovesAtTimeScaleZero) {
    BootIn("level_1");
    Stats::Of(engine()).scores = 2;
    Frames(1);
    director().Say(ItemEvent::Picked, ItemKind::Bomb);
    const std::string line = Text();
    engine().time().SetTimeScale(0);
    Stats::Of(engine()).scores = 3;
    // Well past the gap, so in a running game the line would have been cleared and the score of 3
    // noticed.
    Seconds(4);
    EXPECT_EQ(Text(), line) << "the line stays up while paused";
    EXPECT_EQ(director().scores, 2) << "the score is not looked at";
    EXPECT_EQ(engine().store().GetInt(GameStats::Keys::Record), 2);

    engine().time().SetTimeScale(1);
    // One frame is enough: the gap ran out on the real clock during the pause, so the exchange for
    // 3 points opens at once.
    Frames(1);
    EXPECT_EQ(engine().store().GetInt(GameStats::Keys::Record), 3);
    EXPECT_EQ(Text(), director().dialogs[0][0]);

    // A pause in the middle of an exchange holds its next turn.
    engine().time().SetTimeScale(0);
    Seconds(4);
    EXPECT_EQ(Text(), director().dialogs[0][0]);
    engine().time().SetTimeScale(1);
    Seconds(1.6f);
    EXPECT_EQ(Text(), director().dialogs[0][1]);
}

// Runs the same steps in level_4 and level_5, so the balloon is the one thing that should differ.
// At 800 points only level_5 opens an exchange, which is why its two turns are played out first.
TEST_F(DirectorTest, RobotBalloonTakesEveryRabbitLineInLevel5) {
    for (const char* scene : {"level_4", "level_5"}) {
        const bool robot = std::string(scene) == "level_5";
        const std::string expected = robot ? "RoboRabbitBalloon" : "RabbitBalloon";
        Boot();
        StoreRecord(5000);
        Stats::Of(engine()).scores = 800;
        Load(scene);
        Frames(1);
        Phrases& d = director();
        if (robot) {
            EXPECT_EQ(Text(), d.dialogs[7][0]);
            EXPECT_EQ(Balloon(), "WolfBalloon");
            Seconds(1.6f);
            EXPECT_EQ(Text(), d.dialogs[7][1]);
            EXPECT_EQ(Balloon(), expected) << "the exchange's answer";
            // Clears the answer, so that the launch line below is not refused for coming too
            // early.
            Seconds(1.6f);
        }
        Voices();
        d.Say(ItemEvent::Launched, ItemKind::Heart);
        EXPECT_EQ(Balloon(), expected) << scene;
        EXPECT_EQ(Voices(), std::vector<std::string>{Text()}) << "still the rabbit's voice";

        // The text sits over the balloon that is up.
        engine::GameObject* shown = d.gameObject().FindChild(expected);
        // Each balloon has its own offset for the text, so the right balloon with the other one's
        // offset would still fail below.
        const engine::Vec2 offset = robot ? d.roboRabbitTextOffset : d.rabbitTextOffset;
        const engine::Vec3 at = d.phrase->transform().position();
        EXPECT_NEAR(at.x, shown->transform().position().x + offset.x, 1e-4) << scene;
        EXPECT_NEAR(at.y, shown->transform().position().y + offset.y, 1e-4) << scene;

        Seconds(1.6f);
        // Brings the record down from 5000 in mid-scene, so that 801 beats it.
        StoreRecord(800);
        Stats::Of(engine()).scores = 801;
        Frames(1);
        EXPECT_EQ(Text(), kRussianRecord);
        EXPECT_EQ(Balloon(), expected) << "the record line";
    }
}

// Columns 0 to 5 of a row are the rabbit's lines and the rest are the wolf's. Levels 1 to 5 use
// rows 0 to 4, and a scene that is none of them falls back to row 0.
TEST_F(DirectorTest, MissedEggColumnsFollowTheScene) {
    struct Case {
        const char* scene;
        std::size_t row;
        bool rabbitToo;
    };
    const std::vector<Case> cases = {
        {"level_1", 0, true},  {"level_2", 1, true},  {"level_3", 2, true},
        {"level_4", 3, false}, {"level_5", 4, false}, {"Workshop", 0, true},
    };
    constexpr int kMisses = 400;
    for (const Case& c : cases) {
        BootIn(c.scene);
        Phrases& d = director();
        Voices();
        int rabbit = 0;
        for (int i = 0; i < kMisses; ++i) {
            // A missed egg is urgent, so each call replaces the line before it with no frames in
            // between.
            d.Say(ItemEvent::Fallen, ItemKind::Egg);
            const auto& row = d.fallenEgg[c.row];
            // Where the rabbit has no lines the search skips his six columns, so a blank drawn
            // from them fails here.
            const auto cell = std::find(row.begin() + (c.rabbitToo ? 0 : 6), row.end(), Text());
            ASSERT_NE(cell, row.end()) << c.scene << ": " << Text();
            const bool rabbitColumn = cell - row.begin() < 6;
            rabbit += rabbitColumn;
            EXPECT_EQ(Balloon(), rabbitColumn ? "RabbitBalloon" : "WolfBalloon") << c.scene;
        }
        if (c.rabbitToo) {
            // Of 400 misses about 200 should be the rabbit's; 150 to 250 is accepted.
            EXPECT_NEAR(rabbit, kMisses / 2, kMisses / 8) << c.scene;
        } else {
            EXPECT_EQ(rabbit, 0) << c.scene;
        }
        EXPECT_EQ(Voices().size(), std::size_t(kMisses)) << c.scene << ": one voice per miss";
    }
}

// Ukrainian shares the Russian tables and German gets the English ones, as a language with no
// catalogue of its own.
TEST_F(DirectorTest, LanguageRulePicksTheTables) {
    struct Case {
        const char* language;
        bool russian;
    };
    for (const Case c : {Case{"Russian", true}, Case{"Ukrainian", true}, Case{"English", false},
                         Case{"German", false}}) {
        Boot(c.language);
        // A stored record has to exist, or the line would be held back as in a first game; the
        // later score of 2 then beats this 1.
        StoreRecord(1);
        Stats::Of(engine()).scores = 0;
        Load("level_1");
        Frames(1);
        Phrases& d = director();
        const banter::PhraseCatalogue& want =
            c.russian ? banter::RussianCatalogue() : banter::EnglishCatalogue();
        EXPECT_EQ(d.dialogs, want.dialogs) << c.language;
        EXPECT_EQ(d.newBomb, want.newBomb) << c.language;
        EXPECT_EQ(d.pickedLightning, want.pickedLightning) << c.language;
        EXPECT_EQ(d.fallenGlue, want.fallenGlue) << c.language;
        EXPECT_EQ(d.fallenEgg, want.fallenEgg) << c.language;
        EXPECT_EQ(d.emotion, want.emotion) << c.language;

        // Empties the log, so that the request looked for below can only come from the record
        // line.
        engine().log().TakeLines();
        Stats::Of(engine()).scores = 2;
        Frames(1);
        const std::string record = c.russian ? kRussianRecord : "New record!";
        EXPECT_EQ(Text(), record) << c.language;
        EXPECT_EQ(Voices(), std::vector<std::string>{record}) << c.language << ": spoken too";
        const auto log = engine().log().TakeLines();
        EXPECT_TRUE(In(log, "Запрос на фразу" + record)) << c.language << ": asked all the same";
    }
}

TEST_F(DirectorTest, IdleExclamationsComeRarelyAndNotEarlyInARun) {
    Boot();
    StoreRecord(5000);
    Stats::Of(engine()).scores = 5;
    Load("level_1");
    Frames(1);
    const float quiet = director().time;
    // A long wait with the score at 5; the stamp must not move at all.
    Seconds(300);
    EXPECT_EQ(director().time, quiet) << "nothing at a score of 5";

    Stats::Of(engine()).scores = 6;
    int frames = 0;
    // Stops at the first line, or after 216000 frames, an hour of play, so a director that never
    // speaks fails the test instead of hanging it.
    while (director().time == quiet && frames < 60 * 3600) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(In(director().emotion, Text()));
    EXPECT_EQ(Balloon(), "WolfBalloon");
    EXPECT_GT(frames, 60) << "rare, not at once";
}

}  // namespace
}  // namespace banter_test
