// A kept run watched inside the game: from the lose panel or the menu, at x1, x2 and x4, with
// its recorded taps shown, to the same end as it was played (or, forged, stopped and said so),
// and the player back where they were with their store untouched.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/Store.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayShelf.h"
#include "replay/ReplayText.h"
#include "support/Driver.h"

namespace {

using support::Line;
using support::TempFolder;

// The bot plays a while, then lets the eggs fall until the lose panel stands.
std::string LostRun() {
    return support::FieldRun(true) + "run 25\nbot off\nrun 40\n";
}

std::string Ended(const nlohmann::json& state) {
    const auto& stats = state["stats"];
    return "score " + std::to_string(stats["scores"].get<int>()) + ", misses " +
           std::to_string(stats["fouls"].get<int>()) + ", level 1";
}

TEST(WatchInGame, ALostRunPlaysBackToItsEndAndThePlayerIsBackWithNothingWritten) {
    const auto r = support::Play(LostRun() +
                                     "state\n"
                                     "tap LosePanel/ShareRun\n"
                                     "object LosePanel/ShareNote\n"
                                     "log\n"
                                     "tap LosePanel/WatchLast\n"
                                     "run 3\n"
                                     "object WatchOverlay/WatchTap1\n"
                                     "tap WatchSpeed\ntap WatchSpeed\n"
                                     "object WatchOverlay/WatchSpeed\n"
                                     "run 30\n"
                                     "object WatchOverlay/WatchEnd/WatchLine\n"
                                     "tap WatchBack\n"
                                     "state\n"
                                     "object LosePanel\n",
                                 {"--lang", "English", "--seed", "6"});
    const auto before = Line(r, 0);
    ASSERT_EQ(before["stats"]["fouls"], 3) << r.err;

    // Shared: the desktop's line, and the code handed over.
    EXPECT_EQ(Line(r, 1)["text"], "Replay code copied");
    EXPECT_TRUE(Line(r, 2).dump().find("Share: a replay code of") != std::string::npos);

    // The bot's taps were shown where they landed (a mark stays put once faded), and the speed
    // steps x1, x2, x4.
    EXPECT_NE(Line(r, 3)["position"], nlohmann::json::parse("[0.0,0.0,0.0]"));
    EXPECT_EQ(Line(r, 4)["text"], "\u00d74");

    const std::string line = Line(r, 5)["text"];
    EXPECT_NE(line.find("as it was played"), std::string::npos) << line;
    EXPECT_NE(line.find(Ended(before)), std::string::npos) << line;

    const auto after = Line(r, 6);
    EXPECT_EQ(after["scene"], "level_1");
    EXPECT_EQ(after["prefs"], before["prefs"]);
    EXPECT_EQ(after["stats"], before["stats"]);
    EXPECT_EQ(Line(r, 7)["activeSelf"], true);
}

// The kept last run with its claimed score one lower than it played: it passes the claim.
void ForgeLastRun(const std::filesystem::path& data) {
    engine::Log log;
    engine::Store store(data, log);
    std::string error;
    const auto code = replay::LastRunCode(store);
    ASSERT_TRUE(code);
    const auto bytes = replay::FromCode(*code, error);
    auto run = replay::Decode(*bytes, error);
    ASSERT_TRUE(run) << error;
    ASSERT_GT(run->end.scores, 0);
    run->end.scores -= 1;
    store.SetText(replay::ShelfKeys::Last, replay::ToCode(replay::Encode(*run)));
    store.Flush();
}

TEST(WatchInGame, FromTheMenuAForgedRunStopsSayingSoAndNoRunMeansNoButton) {
    TempFolder data;
    const auto fresh =
        support::Play("setpref Accepted int 1\nrun 4\nobject WatchLast\nobject WatchBest\n",
                      support::WithData(data, {"--lang", "English"}));
    EXPECT_EQ(Line(fresh, 0)["activeSelf"], false);
    EXPECT_EQ(Line(fresh, 1)["activeSelf"], false);

    const auto played = support::Play(LostRun() + "tap LosePanel/No\nrun 3\n",
                                      support::WithData(data, {"--seed", "6"}));
    ForgeLastRun(data.path());

    const auto r = support::Play(
        "run 4\nstate\ntap WatchLast\nrun 200\nobject WatchOverlay/WatchEnd/WatchLine\n"
        "object WatchOverlay/WatchSpeed\ntap WatchBack\nstate\n",
        support::WithData(data, {"--lang", "Russian"}));
    const auto before = Line(r, 0);
    EXPECT_EQ(before["scene"], "ChooseTheGame") << r.err;
    const std::string line = Line(r, 1)["text"];
    EXPECT_NE(line.find("остановился"), std::string::npos) << line;
    EXPECT_EQ(Line(r, 2)["activeSelf"], false);  // no speed once it has stopped
    const auto after = Line(r, 3);
    EXPECT_EQ(after["scene"], "ChooseTheGame");
    EXPECT_EQ(after["prefs"], before["prefs"]);
}

}  // namespace
