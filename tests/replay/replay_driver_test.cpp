// A run recorded by the game plays again to the same end in a fresh game, and a replay that was
// changed, damaged or made up is refused or found out.
#include <gtest/gtest.h>

#include <algorithm>

#include "replay/ReplayCodec.h"
#include "replay/ReplayText.h"
#include "support/Driver.h"

namespace {

using support::DriverResult;
using support::TempFolder;

// The bot plays, then lets eggs fall, pauses and loses the focus, as a player might.
std::string PlayedRun(const std::string& start, double seconds) {
    // The parts after the bot's play add 3 + 1 + 1 + 20 = 25 seconds to the given time, so 60
    // gives the 85 mentioned below. Each "key p" pair and each focus pair must stay closed, or the
    // last 20 seconds would not be played. The final "state" prints the line the tests read.
    return start + "run " + std::to_string(seconds) +
           "\nbot off\ntapat 100 900\nrun 3\nkey p\nrun 1\nkey p\nfocus 0\nrun 1\nfocus 1\nrun 20\n"
           "state\n";
}

std::optional<replay::Replay> Recorded(const std::filesystem::path& file) {
    std::string error;
    const auto bytes = replay::FromCode(support::ReadWholeFile(file), error);
    // Decode runs only when the text gave bytes, so error keeps the reason of the first step that
    // failed. A failed read is recorded as a test failure but still returned empty, so callers
    // assert before using the run.
    auto run = bytes ? replay::Decode(*bytes, error) : std::nullopt;
    EXPECT_TRUE(run) << error;
    return run;
}

// The check runs in a process of its own, so nothing from the recording session can help it. It
// answers with one JSON line and with exit code 0 for a match or 1 for anything else.
DriverResult Verify(const std::filesystem::path& file) {
    return support::RunProgram(support::kGameBinary, {"--verify-replay", file.string()}, "");
}

TEST(ReplayRun, RecordedRunsVerifyWithTheirOwnEnd) {
    const struct {
        const char* name;
        std::string start;
        unsigned seed;
    } runs[] = {
        {"field A", support::FieldRun(true), 3},
        {"field B", support::FieldRun(false), 8},
        {"device B", support::ClassicRun(false), 5},
        {"device A", support::ClassicRun(true), 13},
    };
    // Each run records into its own folder, so a recording that was not written cannot be hidden
    // by the file of an earlier run.
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        TempFolder folder;
        const auto file = folder.path() / "run.replay";
        const auto played = support::RunDriver(
            PlayedRun(run.start, 60), {"--seed", std::to_string(run.seed), "--lang", "English",
                                       "--record-replay", file.string()});
        ASSERT_EQ(played.exitCode, 0) << played.err;
        // This is the end the live game reported. The verifier's own result is compared with it
        // below, not only with the claim stored in the replay.
        const auto stats = support::Line(played, 0)["stats"];
        const std::string code = support::ReadWholeFile(file);
        // Well under 2 KB a minute of play: the run is about 85 s.
        EXPECT_LT(code.size(), 2900u);

        const auto check = Verify(file);
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        const auto line = support::Line(check, 0);
        EXPECT_EQ(line["match"], true);
        EXPECT_EQ(line["scores"], stats["scores"]);
        // The verifier calls misses what the game state calls fouls.
        EXPECT_EQ(line["misses"], stats["fouls"]);
        EXPECT_GT(stats["fouls"].get<int>(), 0);  // the run did lose eggs
    }
}

TEST(ReplayRun, AClaimTheInputsDoNotBearOutFails) {
    TempFolder folder;
    const auto file = folder.path() / "run.replay";
    const auto played = support::RunDriver(PlayedRun(support::FieldRun(true), 20),
                                           {"--seed", "4", "--record-replay", file.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    auto run = Recorded(file);
    ASSERT_TRUE(run);
    // Only the claimed score changes, and encoding again gives the file a fitting checksum.
    // Nothing but playing the inputs can show that the claim is wrong.
    run->end.scores += 50;
    const auto forged = folder.Write("forged.replay", replay::ToCode(replay::Encode(*run)));
    const auto check = Verify(forged);
    EXPECT_EQ(check.exitCode, 1);
    const auto line = support::Line(check, 0);
    EXPECT_EQ(line["match"], false);
    // The plain score is what the inputs really gave and the claimed one is what the file said, so
    // the two differ by exactly the 50 added above.
    EXPECT_EQ(line["claimed"]["scores"].get<int>(), line["scores"].get<int>() + 50);
}

TEST(ReplayRun, BadReplaysAreRefusedInOneLine) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string path;
        const char* says;
    } cases[] = {
        {"missing", (folder.path() / "none.replay").string(), "cannot read"},
        {"damaged", folder.Write("damaged.replay", "RUdSAQ5abcdefgh").string(), "checksum"},
        {"not a code", folder.Write("text.replay", "{\"score\": 9000}").string(), "stray"},
        {"a folder", folder.path().string(), "not a replay"},
    };
    // The cases fail at different stages: reading the file, reading its text, and decoding the
    // bytes. All must end alike, with exit code 1, a JSON line that says no match, and one line of
    // explanation on the error stream.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto check = Verify(c.path);
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_EQ(support::Line(check, 0)["match"], false);
        EXPECT_NE(check.err.find(c.says), std::string::npos) << check.err;
        // Counting line breaks proves that the reason is neither split nor followed by a second
        // message.
        EXPECT_EQ(std::ranges::count(check.err, '\n'), 1) << check.err;
    }
}

TEST(ReplayRun, ASessionWithoutARunWritesNoReplay) {
    TempFolder folder;
    const auto file = folder.path() / "run.replay";
    // The script lets the game run for two seconds without starting a run, so there is nothing to
    // record. That is reported but is no error, and no empty file is left behind.
    const auto played = support::RunDriver("run 2\n", {"--record-replay", file.string()});
    EXPECT_EQ(played.exitCode, 0);
    EXPECT_NE(played.err.find("no run was played"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ReplayWatch, ARunPlaysToItsEndAndAForgedOneStopsSayingSo) {
    TempFolder folder;
    const auto file = folder.path() / "run.replay";
    // A few seconds are enough here, since both watched replays have to play through in real
    // processes.
    const auto played =
        support::RunDriver(support::FieldRun(true) + "run 3\nbot off\nrun 2\n",
                           {"--seed", "6", "--size", "640x360", "--record-replay", file.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    auto run = Recorded(file);
    ASSERT_TRUE(run);
    // A single point is the smallest false claim, so the comparison at the end of a watched run
    // has to be exact.
    run->end.scores += 1;
    const auto forged = folder.Write("forged.replay", replay::ToCode(replay::Encode(*run)));

    // Watching uses another option than Verify and plays the run at four times the speed. The
    // faster pace must not change the outcome, or the honest replay would fail as well.
    const auto watch = [](const std::filesystem::path& replay) {
        return support::RunProgram(support::kGameBinary,
                                   {"--replay", replay.string(), "--replay-speed", "4"}, "");
    };
    const auto good = watch(file);
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_NE(good.out.find("ended as recorded"), std::string::npos) << good.out;
    // The forged file differs from the good one only in its claimed score, so the exit code and
    // the message can only come from that.
    const auto bad = watch(forged);
    EXPECT_EQ(bad.exitCode, 1) << bad.err;
    EXPECT_NE(bad.out.find("does not play the run as it was recorded"), std::string::npos)
        << bad.out;
    EXPECT_NE(bad.out.find("stopped"), std::string::npos) << bad.out;
}

}  // namespace
