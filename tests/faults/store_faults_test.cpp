// The data folder turns bad under a player with a saved run: read-only, full, or holding a
// damaged prefs.sqlite. The game plays on in memory and says so once, and the run it had saved
// is still there when the folder is whole again.
#include <sys/stat.h>

#include <fstream>

#include <sqlite3.h>

#include "engine/SqliteHandles.h"
#include "faults/FaultRun.h"

namespace faults {
namespace {

// A run saved at the 400 band in Game A, as the field writes it at the scene change.
const std::string kSavedRun =
    "setpref Accepted int 1\nsetpref Scores int 400\nsetpref Fouls int 1\n"
    "setpref GameMode int 0\nsetpref Record int 400\nquit\n";

DriverResult Launch(const std::string& script, const fs::path& data) {
    return support::RunDriver(script, {"--data", data.string(), "--seed", "3"});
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

// Another program holds the file's write lock for 3 s during play: the writes of that time
// wait and are made once it lets go; nothing is lost and saving never stops.
TEST(StoreFaults, ALockHeldByAnotherProgramDelaysWritesAndLosesNone) {
    TempFolder data;
    ASSERT_EQ(Launch(kSavedRun, data.path()).exitCode, 0);
    LiveGame game({"--data", data.path().string(), "--seed", "3"});
    game.Send("bot on\nrun 4\nstate\n");
    ASSERT_TRUE(game.WaitForLines(1));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "prefs.sqlite").c_str(), &raw), SQLITE_OK);
    engine::SqliteDb other(raw);
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto locked = std::chrono::steady_clock::now();
    game.Send("run 320\nstate\n");
    ASSERT_TRUE(game.WaitForLines(2));
    std::this_thread::sleep_until(locked + std::chrono::seconds(3));
    ASSERT_EQ(sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    game.Send("run 60\nstate\nquit\n");
    const DriverResult r = game.Finish();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    const json played = r.lines[2]["prefs"];
    ASSERT_GE(int(played["Scores"]), 600) << "the bot played past a level change";

    const DriverResult next = Launch("state\nquit\n", data.path());
    ASSERT_EQ(next.lines.size(), 1u) << next.err;
    EXPECT_EQ(next.lines[0]["prefs"]["Scores"], played["Scores"]);
    EXPECT_EQ(next.lines[0]["prefs"]["Record"], played["Record"]);
    EXPECT_FALSE(Mentions(r.err, "memory")) << "saving never stopped:\n" << r.err;
}

// A second copy on the same data folder says so and stops before it touches anything; once
// the first has ended, the next one runs.
TEST(StoreFaults, ASecondCopyOnTheSameDataStopsAtOnce) {
    TempFolder data;
    LiveGame first({"--data", data.path().string()});
    first.Send("setpref Accepted int 1\nsetpref Record int 113\nstate\n");
    ASSERT_TRUE(first.WaitForLines(1));
    const DriverResult second = Launch("setpref Record int 4\nstate\nquit\n", data.path());
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.lines.empty());
    EXPECT_TRUE(Mentions(second.err, "another copy")) << second.err;
    first.Send("quit\n");
    ASSERT_EQ(first.Finish().exitCode, 0);
    const DriverResult after = Launch("state\nquit\n", data.path());
    ASSERT_EQ(after.exitCode, 0) << after.err;
    ASSERT_EQ(after.lines.size(), 1u);
    EXPECT_EQ(after.lines[0]["prefs"]["Record"], 113);
}

// A lock path that is no plain file could not be locked, and every copy ran on unlocked. It is
// set aside, the first copy locks a fresh file and a second one stops; what a symlink led to
// is left alone.
TEST(StoreFaults, ALockThatIsNoPlainFileIsSetAsideAndHeld) {
    enum class Odd { Folder, Symlink, DanglingSymlink };
    for (const Odd odd : {Odd::Folder, Odd::Symlink, Odd::DanglingSymlink}) {
        SCOPED_TRACE(int(odd));
        TempFolder data, elsewhere;
        const fs::path lock = data.path() / "eggchute.lock";
        const fs::path target = elsewhere.path() / "target";
        if (odd == Odd::Folder) {
            fs::create_directory(lock);
        } else {
            if (odd == Odd::Symlink) {
                std::ofstream(target) << "kept";
            }
            fs::create_symlink(target, lock);
        }
        LiveGame first({"--data", data.path().string()});
        first.Send("setpref Accepted int 1\nstate\n");
        ASSERT_TRUE(first.WaitForLines(1));
        const DriverResult second = Launch("setpref Record int 4\nstate\nquit\n", data.path());
        EXPECT_EQ(second.exitCode, 1) << second.err;
        EXPECT_TRUE(Mentions(second.err, "another copy")) << second.err;
        first.Send("quit\n");
        const DriverResult r = first.Finish();
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(Mentions(r.err, "moved to eggchute.lock.corrupt-1")) << r.err;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
        const fs::file_status aside = fs::symlink_status(data.path() / "eggchute.lock.corrupt-1");
        EXPECT_EQ(aside.type(),
                  odd == Odd::Folder ? fs::file_type::directory : fs::file_type::symlink);
        EXPECT_EQ(fs::exists(target), odd == Odd::Symlink);
        if (odd == Odd::Symlink) {
            EXPECT_EQ(support::ReadWholeFile(target), "kept");
        }
    }
}

// prefs.sqlite or a journal that is not a regular file (a FIFO would hold the start for ever)
// is set aside with one warning, and the game starts on a fresh store.
TEST(StoreFaults, AStoreThatIsNoRegularFileIsSetAside) {
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"}) {
        SCOPED_TRACE(name);
        TempFolder data;
        if (std::string(name) == "prefs.sqlite-wal") {
            ASSERT_EQ(Launch(kSavedRun, data.path()).exitCode, 0);
        }
        ASSERT_EQ(::mkfifo((data.path() / name).c_str(), 0600), 0);
        LiveGame game({"--data", data.path().string()});
        game.Send("setpref Accepted int 1\nstate\nquit\n");
        const DriverResult r = game.Finish(std::chrono::seconds(20));
        ASSERT_EQ(r.exitCode, 0) << "the start did not hang:\n" << r.err;
        EXPECT_TRUE(Mentions(r.err, "not a regular file")) << r.err;
        EXPECT_TRUE(fs::is_fifo(data.path() / "prefs.sqlite.corrupt-1" += (name + 12)));
        EXPECT_TRUE(fs::is_regular_file(data.path() / "prefs.sqlite"));
        EXPECT_EQ(Launch("state\nquit\n", data.path()).lines.at(0)["prefs"]["Accepted"], 1);
    }
}

// No --data, no XDG_DATA_HOME and no HOME: the game plays from memory and says so once.
TEST(StoreFaults, NoDataFolderAtAllIsSaidOnce) {
    const std::vector<std::string> environment = {"ALSOFT_DRIVERS=null", "SDL_AUDIODRIVER=dummy",
                                                  "SDL_VIDEODRIVER=dummy"};
    LiveGame game({}, &environment);
    game.Send("setpref Accepted int 1\nrun 4\nstate\nquit\n");
    const DriverResult r = game.Finish();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0]["scene"], "ChooseTheGame");
    std::size_t said = 0;
    for (std::size_t at = r.err.find("memory"); at != std::string::npos;
         at = r.err.find("memory", at + 1)) {
        ++said;
    }
    EXPECT_EQ(said, 1u) << r.err;
}

// A read-only data folder whose path holds characters that mean something in a URI: the
// saved run is still read.
TEST(StoreFaults, ReadOnlyFolderWithUriCharactersStillResumes) {
    SmallDisk disk(4096);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no tmpfs mount here";
    }
    const fs::path data = disk.path() / "saves #1?x=%41 b";
    ASSERT_EQ(Launch(kSavedRun, data).exitCode, 0);
    if (!disk.RemountReadOnly()) {
        GTEST_SKIP() << "no read-only remount here";
    }
    const DriverResult r = Launch(kResumeAndPlay, data);
    PlaysOnResumed(r);
    ASSERT_TRUE(disk.RemountWritable());
}

}  // namespace
}  // namespace faults
