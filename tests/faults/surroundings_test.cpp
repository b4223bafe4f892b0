// The game where its surroundings are poor: no audio device, damaged or missing asset files,
// screens of odd shapes. It goes on, or stops with a message that names what is wrong.
#include <fstream>

#include "faults/FaultRun.h"

namespace faults {
namespace {

TEST(Surroundings, NoAudioDeviceRunsSilentAndSaysSo) {
    TempFolder data;
    // The window mode opens the real audio device; here OpenAL finds no driver to open it.
    const DriverResult r =
        RunWithEnv("", {"--exit-after-first-frame", "--data", data.path().string()},
                   "ALSOFT_DRIVERS", "no-such-driver");
    if (Mentions(r.err, "no window could be opened")) {
        GTEST_SKIP() << "no window here: " << r.err;
    }
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Mentions(r.err, "audio") || Mentions(r.err, "sound")) << r.err;
}

// The build's assets, copied so one file can be damaged.
class DamagedAssets : public ::testing::Test {
protected:
    DamagedAssets() {
        fs::copy(EGGCHUTE_BUILD_ASSETS, assets_.path() / "assets", fs::copy_options::recursive);
    }
    fs::path File(const std::string& relative) { return assets_.path() / "assets" / relative; }
    void Damage(const std::string& relative) {
        std::ofstream(File(relative), std::ios::binary | std::ios::trunc) << "\x89garbage{<";
    }
    DriverResult Play(const std::string& script) {
        return support::RunDriver(
            script + "quit\n",
            {"--assets", (assets_.path() / "assets").string(), "--seed", "2", "--lang", "English"});
    }

private:
    TempFolder assets_;
};

// Content that fails its load fails loudly: the scene that holds a damaged sound or picture
// is refused with the file named, and the game stays where it was, up and answering.
TEST_F(DamagedAssets, ADamagedFileRefusesItsSceneByName) {
    struct Case {
        const char* file;
        const char* script;
        const char* staysOn;
    };
    const Case cases[] = {
        {"sounds/Pick.ogg", "setpref Accepted int 1\nrun 4\nstate\n", "Splash"},
        {"sprites/field/level1/item.svg",
         "setpref Accepted int 1\nrun 4\ntap GameA\nrun 0.5\ntap Yes\nrun 2\nstate\n",
         "ChooseTheGame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string kept = support::ReadWholeFile(File(c.file));
        Damage(c.file);
        const DriverResult r = Play(c.script);
        std::ofstream(File(c.file), std::ios::binary | std::ios::trunc) << kept;
        EXPECT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 1u) << r.out << r.err;
        EXPECT_EQ(r.lines[0]["scene"], c.staysOn);
        EXPECT_TRUE(Mentions(r.err, c.file)) << r.err;
        EXPECT_TRUE(Mentions(r.err, "was not loaded")) << r.err;
    }
}

TEST_F(DamagedAssets, AMissingItemTemplateKeepsTheMenuAndNamesTheFile) {
    fs::remove(File("prefabs/Egg.json"));
    const DriverResult r = Play(kStartFieldRun + "run 2\nstate\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u) << r.out << r.err;
    EXPECT_NE(r.lines[0]["scene"], "level_1") << "the broken level did not load";
    EXPECT_TRUE(Mentions(r.err, "Egg")) << r.err;
}

TEST_F(DamagedAssets, DamagedRosterStopsTheStartWithItsName) {
    Damage("scenes/roster.json");
    const DriverResult r = Play("state\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(Mentions(r.err, "roster.json")) << r.err;
}

// Screens of other shapes: the wolf still turns where the player taps, in both games.
TEST(Surroundings, OddAndWideScreensPlay) {
    const char* sizes[] = {"801x601", "1024x768", "1280x720", "2560x1080", "333x999"};
    // A folder of its own: suites of two build trees may run this test at the same time.
    TempFolder shots;
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        const fs::path shot = shots.path() / ("size-" + std::string(size) + ".png");
        const DriverResult field = support::RunDriver(
            kStartFieldRun + "run 60\nstate\nscreenshot " + shot.string() + "\nquit\n",
            {"--size", size, "--seed", "4"});
        ASSERT_EQ(field.exitCode, 0) << field.err;
        ASSERT_EQ(field.lines.size(), 1u);
        EXPECT_GT(int(field.lines[0]["stats"]["scores"]), 10);
        EXPECT_EQ(field.lines[0]["stats"]["fouls"], 0);
        const std::string wanted(size);
        const auto [w, h] = PngSize(shot);
        EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), wanted);
        fs::remove(shot);

        const DriverResult device = support::RunDriver(
            "setpref Accepted int 1\nbot on\nrun 4\ntap Classic\nrun 90\nstate\nquit\n",
            {"--size", size, "--seed", "4"});
        ASSERT_EQ(device.exitCode, 0) << device.err;
        ASSERT_EQ(device.lines.size(), 1u);
        EXPECT_EQ(device.lines[0]["roster"], "classic");
        EXPECT_GT(int(device.lines[0]["stats"]["scores"]), 5);
        EXPECT_EQ(device.lines[0]["stats"]["fouls"], 0);
    }
}

}  // namespace
}  // namespace faults
