// The device game through the real binary and its headless driver.

#include <gtest/gtest.h>

#include <string>

#include "support/Driver.h"

namespace {

using support::DriverResult;
using support::RunDriver;

bool Contains(const nlohmann::json& list, const std::string& item) {
    for (const auto& e : list) {
        if (e == item) {
            return true;
        }
    }
    return false;
}

// From the menu to the device, and a saved device run picked up there.
TEST(DeviceDriver, TheMenuOpensTheDeviceWhichResumesASavedRun) {
    const DriverResult r = RunDriver(
        "setpref Level int 3\nsetpref Fouls int 1\nsetpref GameMode int 1\n"
        "tap Classic\nframes 2\nstate\nobject OK\n"
        "run 5\nstate\n"  // the start panel holds the game
        "tap OK\nrun 3.3\nstate\nrun 0.5\nstate\n",
        {"--scene", "ChooseTheGame", "--seed", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 5u) << r.out;
    const auto& atDevice = r.lines[0];
    EXPECT_EQ(atDevice["roster"], "classic");
    EXPECT_EQ(atDevice["buildIndex"], 0);
    EXPECT_EQ(atDevice["scene"], "level_1");
    EXPECT_EQ(atDevice["timeScale"], 0.0);
    EXPECT_EQ(r.lines[1]["activeInHierarchy"], true);
    EXPECT_EQ(r.lines[2]["buildIndex"], 0);
    EXPECT_EQ(r.lines[2]["time"], atDevice["time"]);
    EXPECT_EQ(r.lines[3]["buildIndex"], 0);
    const auto& resumed = r.lines[4];
    EXPECT_EQ(resumed["buildIndex"], 3);
    EXPECT_EQ(resumed["scene"], "level_4");
    EXPECT_EQ(resumed["stats"]["scores"], 600);
    EXPECT_EQ(resumed["stats"]["fouls"], 1);
    EXPECT_EQ(resumed["stats"]["isGameModeA"], false);
}

// After a while in the menu the game clock is past the music's start: the device resumes the
// saved run at once, and the resumed level holds the game with its start panel.
TEST(DeviceDriver, ALateEntryResumesAtOnceUnderTheStartPanel) {
    const DriverResult r = RunDriver(
        "setpref Level int 2\nsetpref Fouls int 0\nsetpref GameMode int 0\n"
        "run 4\ntap Classic\nframes 3\nstate\nobject WhatToDo\ntap OK\nframes 1\nstate\n",
        {"--scene", "ChooseTheGame"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    EXPECT_EQ(r.lines[0]["buildIndex"], 2);
    EXPECT_EQ(r.lines[0]["stats"]["scores"], 400);
    EXPECT_EQ(r.lines[0]["stats"]["isGameModeA"], true);
    EXPECT_EQ(r.lines[0]["timeScale"], 0.0);
    EXPECT_EQ(r.lines[1]["activeInHierarchy"], true);
    EXPECT_EQ(r.lines[2]["timeScale"], 1.0);
}

TEST(DeviceDriver, TheStartPanelGoesOnlyForAReleaseOnItsButtonOrEscape) {
    const DriverResult r = RunDriver(
        "down OK\nmove Screen\nup\nrun 1\nstate\nobject WhatToDo\n"
        "tap OK\nframes 1\nstate\nobject WhatToDo\n",
        {"--scene", "classic/level_1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 4u) << r.out;
    EXPECT_EQ(r.lines[0]["timeScale"], 0.0);
    EXPECT_EQ(r.lines[1]["activeInHierarchy"], true);
    EXPECT_EQ(r.lines[2]["timeScale"], 1.0);
    EXPECT_EQ(r.lines[3]["found"], false);

    const DriverResult back =
        RunDriver("key escape\nframes 1\nstate\nobject WhatToDo\n", {"--scene", "classic/level_1"});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(back.lines[0]["timeScale"], 1.0);
    EXPECT_EQ(back.lines[1]["found"], false);
}

TEST(DeviceDriver, PauseFocusAndTheExitQuestion) {
    const DriverResult r = RunDriver(
        "tap OK\nrun 1\nsounds\n"
        "tap Pause_ButtonOff\nstate\nsounds\nobject Pause_ButtonOff/PausePanel\n"
        "tap Pause_ButtonOff\nstate\nsounds\n"
        "focus 0\nstate\nsounds\n"
        "tap Pause_ButtonOff\n"
        "key escape\nstate\nobject adv\nobject Pause_ButtonOff/ExitQuestion\n"
        "tap Yes\nrun 1\nstate\n",
        {"--scene", "classic/level_1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 11u) << r.out;  // nothing after Yes: the game has quit
    const auto& paused = r.lines[1];
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ(paused["stats"]["isPaused"], true);
    EXPECT_TRUE(Contains(r.lines[2], "Button"));
    EXPECT_EQ(r.lines[3]["activeInHierarchy"], true);
    EXPECT_EQ(r.lines[4]["timeScale"], 1.0);
    EXPECT_EQ(r.lines[6]["stats"]["isPaused"], true);  // focus lost
    EXPECT_FALSE(Contains(r.lines[7], "Button"));
    EXPECT_EQ(r.lines[8]["timeScale"], 0.0);  // the question holds the game
    EXPECT_EQ(r.lines[9]["scale"][0], 1.0);
    EXPECT_EQ(r.lines[10]["activeInHierarchy"], true);
}

// Left alone the wolf misses eggs, and the third miss ends the run.
TEST(DeviceDriver, AnUnattendedRunEndsWithGameOver) {
    const DriverResult r = RunDriver("tap OK\nrun 75\nstate\nobject GameOver\nsounds\n",
                                     {"--scene", "classic/level_1", "--seed", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    EXPECT_GE(r.lines[0]["stats"]["fouls"], 3);
    EXPECT_EQ(r.lines[1]["activeInHierarchy"], true);
}

}  // namespace
