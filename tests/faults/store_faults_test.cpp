// The data folder turns bad under a player with a saved run: read-only, full, or holding a
// damaged prefs.sqlite. The game plays on in memory and says so once, and the run it had saved
// is still there when the folder is whole again.
#include <fstream>

#include "faults/FaultRun.h"

namespace faults {
namespace {

// A run saved at the 400 band in Game A, as the field writes it at the scene change.
const std::string kSavedRun =
    "setpref Accepted int 1\nsetpref Scores int 400\nsetpref Fouls int 1\n"
    "setpref GameMode int 0\nsetpref Record int 400\nquit\n";

DriverResult Launch(const std::string& script, const fs::path& data) {
    return driver_test::RunDriver(script, {"--data", data.string(), "--seed", "3"});
}

// The splash resumes the saved run, the bot plays on in it (with its save points), and the
// run ends cleanly.
void PlaysOnResumed(const DriverResult& r) {
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_GE(r.lines.size(), 2u) << r.out << r.err;
    EXPECT_EQ(r.lines[0]["scene"], "level_3");
    EXPECT_EQ(r.lines[0]["stats"]["scores"], 400);
    EXPECT_GT(int(r.lines[1]["stats"]["scores"]), 410) << "the bot played on";
}

const std::string kResumeAndPlay = "bot on\nrun 4\nstate\nrun 60\nstate\nquit\n";

void StillSaved(const fs::path& data) {
    const DriverResult r = Launch("state\nquit\n", data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_FALSE(r.lines.empty());
    const json prefs = r.lines[0]["prefs"];
    EXPECT_EQ(prefs["Scores"], 400) << prefs.dump();
    EXPECT_EQ(prefs["Fouls"], 1);
    EXPECT_EQ(prefs["GameMode"], 0);
}

TEST(StoreFaults, ReadOnlyDataFolderPlaysOnAndKeepsTheSavedRun) {
    SmallDisk disk(4096);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no tmpfs mount here";
    }
    ASSERT_EQ(Launch(kSavedRun, disk.path()).exitCode, 0);
    if (!disk.RemountReadOnly()) {
        GTEST_SKIP() << "no read-only remount here";
    }
    const DriverResult r = Launch(kResumeAndPlay, disk.path());
    PlaysOnResumed(r);
    EXPECT_TRUE(Mentions(r.err, "store")) << "the store says it cannot write:\n" << r.err;
    ASSERT_TRUE(disk.RemountWritable());
    StillSaved(disk.path());
}

TEST(StoreFaults, FullDiskPlaysOnAndKeepsTheSavedRun) {
    SmallDisk disk(1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no tmpfs mount here";
    }
    ASSERT_EQ(Launch(kSavedRun, disk.path()).exitCode, 0);
    ASSERT_TRUE(disk.Fill());
    const DriverResult r = Launch(kResumeAndPlay, disk.path());
    PlaysOnResumed(r);
    fs::remove(disk.path() / "filler");
    StillSaved(disk.path());
}

TEST(StoreFaults, DamagedDatabaseIsSetAsideAndAFreshOneUsed) {
    TempFolder data;
    ASSERT_EQ(Launch(kSavedRun, data.path()).exitCode, 0);
    {
        // Garbage over the header and the first pages, as a torn copy would leave it.
        std::fstream db(data.path() / "prefs.sqlite",
                        std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(db);
        const std::string junk(8192, '\x5a');
        db.write(junk.data(), std::streamsize(junk.size()));
    }
    fs::remove(data.path() / "prefs.sqlite-wal");
    const DriverResult r = Launch(kStartFieldRun + "run 30\nstate\nquit\n", data.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u) << r.out;
    EXPECT_EQ(r.lines[0]["scene"], "level_1") << "a fresh start: the privacy gate, the menu";
    EXPECT_GT(int(r.lines[0]["stats"]["scores"]), 0);
    EXPECT_EQ(r.lines[0]["prefs"]["Accepted"], 1) << "the fresh store is written";
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        setAside = setAside || (name.starts_with("prefs.sqlite") && name != "prefs.sqlite" &&
                                !name.ends_with("-wal") && !name.ends_with("-shm"));
    }
    EXPECT_TRUE(setAside) << "the damaged file is kept aside for whoever wants it";
}

}  // namespace
}  // namespace faults
