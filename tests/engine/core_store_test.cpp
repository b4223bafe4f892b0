// The saved-progress store: types and defaults, durability through a kill, bad files and
// folders.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "engine/SqliteHandles.h"
#include "engine/Store.h"

namespace coretest {
namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        folder_ = fs::temp_directory_path() /
                  ("eggchute_store_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    ~StoreTest() override { fs::remove_all(folder_); }

    std::vector<std::string> Lines() { return log_.TakeLines(); }

    fs::path folder_;
    engine::Log log_;
};

TEST_F(StoreTest, TypedValuesDefaultsAndDeletionSurviveReopening) {
    {
        engine::Store store(folder_, log_);
        EXPECT_TRUE(store.persistent());
        store.SetInt("Scores", 120);
        store.SetFloat("Volume", 0.25f);
        store.SetInt("Launches", 3);
        store.SetInt("Launches", 4);
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        store.SetFloat("Flip", 1.5f);
        store.SetInt("Flip", 2);  // a write of the other type replaces the value and its type
    }
    engine::Store store(folder_, log_);
    struct Case {
        const char* key;
        bool present;
        int asInt;      // GetInt(key, -1)
        float asFloat;  // GetFloat(key, -1)
    };
    const std::vector<Case> cases = {
        {"Scores", true, 120, -1}, {"Volume", true, -1, 0.25f}, {"Launches", true, 4, -1},
        {"Gone", false, -1, -1},   {"Flip", true, 2, -1},       {"Never", false, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.HasKey(c.key), c.present) << c.key;
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(store.GetFloat(c.key, -1), c.asFloat) << c.key;
    }
    EXPECT_EQ(Lines().size(), 4u) << "one line for each key read as the other type";
    store.GetInt("Volume");
    store.GetFloat("Scores");
    EXPECT_TRUE(Lines().empty()) << "once per key";
}

TEST_F(StoreTest, TextsSurviveReopeningApartFromTheValues) {
    const std::string code(4000, 'x');
    {
        engine::Store store(folder_, log_);
        store.SetText("Kept", code);
        store.SetText("Gone", "y");
        store.DeleteText("Gone");
        store.SetInt("Kept", 7);  // a value of the same name is another thing
    }
    engine::Store store(folder_, log_);
    EXPECT_EQ(store.GetText("Kept"), code);
    EXPECT_EQ(store.GetText("Gone"), std::nullopt);
    EXPECT_EQ(store.GetInt("Kept"), 7);
    EXPECT_EQ(store.values().size(), 1u) << "texts are not among the values";
    EXPECT_TRUE(Lines().empty());
}

TEST_F(StoreTest, KilledWriterLosesAtMostItsLastWrite) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        engine::Log log;
        engine::Store store(folder_, log);
        for (int i = 1;; ++i) {
            store.SetInt("Counter", i);
            // Reported only once the write has returned: committed as far as the store says.
            if (::write(report[1], &i, sizeof i) != sizeof i) {
                ::_exit(1);
            }
        }
    }
    ::close(report[1]);
    int last = 0;
    int value = 0;
    while (last < 300 && ::read(report[0], &value, sizeof value) == sizeof value) {
        last = value;
    }
    ::kill(child, SIGKILL);
    // What the child finished before it died may be ahead of what we read so far.
    while (::read(report[0], &value, sizeof value) == sizeof value) {
        last = value;
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::Store store(folder_, log_);
    const int saved = store.GetInt("Counter", 0);
    EXPECT_GE(saved, last);
    EXPECT_LE(saved, last + 1) << "one write may have been in flight";
    EXPECT_TRUE(Lines().empty());
}

TEST_F(StoreTest, CorruptFileIsMovedAsideAndTheGameGoesOn) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "prefs.sqlite") << std::string(4096, 'x');
    {
        engine::Store store(folder_, log_);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("prefs.sqlite.corrupt-1"), std::string::npos) << lines[0];
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.HasKey("Scores"));
        store.SetInt("Scores", 5);
    }
    EXPECT_TRUE(fs::exists(folder_ / "prefs.sqlite.corrupt-1"));
    engine::Store store(folder_, log_);
    EXPECT_EQ(store.GetInt("Scores"), 5);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(StoreTest, UnwritableFolderKeepsValuesInMemoryWithOneError) {
    // A folder below a plain file cannot exist, whoever runs the test.
    fs::create_directories(folder_);
    std::ofstream(folder_ / "file") << "x";
    engine::Store store(folder_ / "file" / "data", log_);
    EXPECT_FALSE(store.persistent());
    store.SetInt("Scores", 9);
    store.SetFloat("Volume", 0.5f);
    EXPECT_EQ(store.GetInt("Scores"), 9);
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    store.Flush();
    EXPECT_EQ(Lines().size(), 1u);
}

// A prefs table the store did not make (another layout, a view, no primary key) is set aside
// as a damaged file is, once: the next launch finds its own table and no warning.
TEST_F(StoreTest, APrefsTableOfAnotherLayoutIsSetAsideOnce) {
    const char* layouts[] = {
        "CREATE TABLE prefs (k TEXT, v INTEGER)",
        "CREATE VIEW prefs AS SELECT 'Scores' AS key, 0 AS type, 400 AS value",
        "CREATE TABLE prefs (key TEXT, type INTEGER, value)",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value, extra)",
    };
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open((folder_ / "prefs.sqlite").c_str(), &raw), SQLITE_OK);
            engine::SqliteDb db(raw);
            ASSERT_EQ(sqlite3_exec(db.get(), layout, nullptr, nullptr, nullptr), SQLITE_OK);
        }
        {
            engine::Store store(folder_, log_);
            const auto lines = Lines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("corrupt-1"), std::string::npos) << lines[0];
            EXPECT_TRUE(store.persistent());
            store.SetInt("Accepted", 1);
        }
        engine::Store store(folder_, log_);
        EXPECT_EQ(store.GetInt("Accepted"), 1);
        EXPECT_TRUE(Lines().empty());
    }
}

// A file (found by the fuzzer) whose key index lost rows its table holds: the quick check
// passes it, and through the index the store would read stale values and write duplicates. It
// is set aside as damaged.
TEST_F(StoreTest, AnIndexOutOfStepWithItsTableIsSetAside) {
    fs::create_directories(folder_);
    fs::copy_file(fs::path(EGGCHUTE_SOURCE_ASSETS) / ".." / "fuzz" / "corpus" / "store" /
                      "index-out-of-step.sqlite",
                  folder_ / "prefs.sqlite");
    {
        engine::Store store(folder_, log_);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("corrupt-1"), std::string::npos) << lines[0];
        store.SetInt("Scores", 437);
    }
    engine::Store store(folder_, log_);
    EXPECT_EQ(store.GetInt("Scores"), 437);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(StoreTest, ARaisedIntNeverGoesDown) {
    {
        engine::Store store(folder_, log_);
        store.SetInt("Record", 113);
    }
    engine::Store store(folder_, log_);
    store.RaiseInt("Record", 4);
    EXPECT_EQ(store.GetInt("Record"), 113);
    store.RaiseInt("Record", 200);
    store.RaiseInt("Fresh", 7);
    engine::Store again(folder_, log_);
    EXPECT_EQ(again.GetInt("Record"), 200);
    EXPECT_EQ(again.GetInt("Fresh"), 7);
}

// A write lock held by another program: writes return at once and are kept, each value read
// back as written; they reach the file once the lock is gone, and a save point stays whole.
TEST_F(StoreTest, WritesWaitOutALockAndAreCaughtUp) {
    engine::Store store(folder_, log_);
    store.SetInt("Scores", 400);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / "prefs.sqlite").c_str(), &raw), SQLITE_OK);
    engine::SqliteDb other(raw);
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto before = std::chrono::steady_clock::now();
    store.SetInts({{"Scores", 600}, {"Fouls", 2}});
    store.RaiseInt("Record", 662);
    for (int i = 0; i < 100; ++i) {
        store.Update();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    EXPECT_TRUE(store.hasUnwritten());
    EXPECT_EQ(store.GetInt("Scores"), 600);
    EXPECT_TRUE(store.persistent()) << "a busy file is not given up";
    ASSERT_EQ(sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    other.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    store.Update();
    EXPECT_FALSE(store.hasUnwritten());
    engine::Log quiet;
    const engine::Store::Values saved = engine::Store(folder_, quiet).values();
    EXPECT_EQ(std::get<int>(saved.at("Scores")), 600);
    EXPECT_EQ(std::get<int>(saved.at("Fouls")), 2);
    EXPECT_EQ(std::get<int>(saved.at("Record")), 662);
    for (const std::string& line : Lines()) {
        EXPECT_EQ(line.find("memory"), std::string::npos) << "a lock is no failure: " << line;
    }
}

TEST_F(StoreTest, WrittenHookHearsEveryWriteThatReachedTheFileOnly) {
    // The web page copies the data folder to lasting storage when it hears of a write.
    int heard = 0;
    {
        engine::Store store(folder_, log_);
        store.SetWrittenHook([&heard] { ++heard; });
        store.SetInt("Scores", 1);
        store.SetFloat("Volume", 0.5f);
        store.DeleteKey("Scores");
        store.SetText("Kept", "code");
        store.DeleteText("Kept");
        store.Flush();
        EXPECT_EQ(heard, 6);
    }
    fs::create_directories(folder_);
    std::ofstream(folder_ / "file") << "x";
    engine::Store memoryOnly(folder_ / "file" / "data", log_);
    memoryOnly.SetWrittenHook([&heard] { ++heard; });
    memoryOnly.SetInt("Scores", 2);
    memoryOnly.SetText("Kept", "code");
    memoryOnly.Flush();
    EXPECT_EQ(memoryOnly.GetText("Kept"), "code");
    EXPECT_EQ(heard, 6) << "nothing to copy when the values live in memory";
}

}  // namespace
}  // namespace coretest
