// The runs kept to watch again: always the last, and the best few by score, bounded, outliving
// the session, with runs this build cannot play giving their places up.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/Store.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayShelf.h"
#include "replay/ReplayText.h"
#include "support/Driver.h"

namespace {

// Runs made here differ only in score and version, so equal arguments must encode to equal bytes;
// the tests below lean on that when they compare whole codes. The default version is this build's
// own, and passing another one makes a run the shelf has to refuse.
std::string RunBytes(int scores, const std::string& version = EGGCHUTE_VERSION) {
    replay::Replay run;
    run.version = version;
    run.start.scene = "level_1";
    run.end = {scores, 1, 1};
    run.frames = 600;
    return replay::Encode(run);
}

std::vector<int> BestScores(const engine::Store& store) {
    std::vector<int> scores;
    for (const std::string& code : replay::BestRunCodes(store)) {
        std::string error;
        // Both results are dereferenced unchecked, so this helper suits only codes the shelf has
        // already vetted; a code that fails to decode would be undefined behaviour here, not a
        // test failure.
        scores.push_back(replay::Decode(*replay::FromCode(code, error), error)->end.scores);
    }
    return scores;
}

TEST(ReplayShelf, KeepsTheLastRunAndTheBestFewByScore) {
    // In the bounded row, 10, 50 and 30 fill the three places, 20 then pushes out 10, and 60
    // pushes out 20, leaving 60, 50, 30.
    const struct {
        const char* name;
        std::vector<int> runs;  // scores, in the order played
        std::vector<int> best;
    } cases[] = {
        {"one run", {40}, {40}},
        {"best first, bounded", {10, 50, 30, 20, 60}, {60, 50, 30}},
        {"a tie keeps the earlier above", {30, 30, 10}, {30, 30, 10}},
        {"a run with no score is no best", {0, 0}, {}},
        {"a lower run leaves the best alone", {90, 80, 70, 5}, {90, 80, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log log;
        // A new store for each case, so no run carries over from the row before.
        engine::Store store({}, log);
        for (const int scores : c.runs) {
            replay::KeepRun(store, RunBytes(scores));
        }
        EXPECT_EQ(BestScores(store), c.best);
        // The last run is kept whatever its score, so this holds even for rows whose final run
        // earns no best place, such as 0 or 5.
        EXPECT_EQ(replay::LastRunCode(store), replay::ToCode(RunBytes(c.runs.back())));
    }
}

TEST(ReplayShelf, RunsThisBuildCannotPlayAreNotOffered) {
    engine::Log log;
    engine::Store store({}, log);
    // Written straight to the keys, because KeepRun is not the way to get unplayable entries onto
    // the shelf. The old run claims 500, so it would outrank the 20 kept below if it still
    // counted.
    store.SetText(replay::ShelfKeys::Best(1), replay::ToCode(RunBytes(500, "0.0.1")));
    store.SetText(replay::ShelfKeys::Best(2), "damaged!");
    store.SetText(replay::ShelfKeys::Last, replay::ToCode(RunBytes(500, "0.0.1")));
    EXPECT_TRUE(replay::BestRunCodes(store).empty());
    EXPECT_EQ(replay::LastRunCode(store), std::nullopt);

    replay::KeepRun(store, RunBytes(20));
    EXPECT_EQ(BestScores(store), std::vector<int>{20});
    // The damaged entry is erased from its place, not merely skipped when reading.
    EXPECT_EQ(store.GetText(replay::ShelfKeys::Best(2)), std::nullopt);
    // Bytes that do not decode leave the previous last run standing.
    replay::KeepRun(store, "not a replay");
    EXPECT_EQ(replay::LastRunCode(store), replay::ToCode(RunBytes(20)));
}

TEST(ReplayShelf, APlayedRunIsKeptForTheNextLaunch) {
    support::TempFolder data;
    support::TempFolder out;
    const auto file = out.path() / "run.replay";
    const auto played = support::RunDriver(
        support::FieldRun(true) + "run 40\nbot off\nrun 30\n",
        support::WithData(data, {"--seed", "6", "--record-replay", file.string()}));
    ASSERT_EQ(played.exitCode, 0) << played.err;

    engine::Log log;
    const engine::Store store(data.path(), log);
    const auto last = replay::LastRunCode(store);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last + "\n", support::ReadWholeFile(file));
    // With one scoring run in a new folder, the best list holds exactly the last run.
    EXPECT_EQ(replay::BestRunCodes(store), std::vector<std::string>{*last});

    // The desktop hands a kept run out as a code to share, and watches or checks it by name.
    for (const char* which : {"last", "best"}) {
        SCOPED_TRACE(which);
        const auto shown = support::RunProgram(
            support::kGameBinary, {"--replay-code", which, "--data", data.path().string()}, "");
        EXPECT_EQ(shown.exitCode, 0) << shown.err;
        EXPECT_EQ(shown.out, *last + "\n");
    }
    // The check is given the code itself and no data folder, so it depends on nothing the shelf
    // has stored.
    const auto checked = support::RunProgram(support::kGameBinary, {"--verify-replay", *last}, "");
    EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

TEST(ReplayShelf, AFolderWithNoRunKeptSaysSoAndMakesNoStore) {
    support::TempFolder data;
    const auto shown = support::RunProgram(
        support::kGameBinary, {"--replay-code", "best", "--data", data.path().string()}, "");
    // Standard output stays empty and the reason goes to the error stream, so a caller reading the
    // code never mistakes the message for one.
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_EQ(shown.out, "");
    EXPECT_NE(shown.err.find("no best run"), std::string::npos) << shown.err;
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite"));
}

}  // namespace
