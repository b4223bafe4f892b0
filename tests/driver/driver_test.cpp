// The headless driver end to end: the real binary, a script on stdin, JSON lines out.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/Driver.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using support::DriverResult;
using support::RunDriver;

// The driver's own small content (tests/driver/assets), with the build's font beside it so
// screenshots can draw text.
class Driver : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one asset folder and pay
    // for the copy once. The program is pointed at this copy, which lets the font sit beside the
    // assets without being added to the source tree.
    static void SetUpTestSuite() {
        assets_ = std::make_unique<support::TempFolder>();
        fs::copy(fs::path(__FILE__).parent_path() / "assets", assets_->path(),
                 fs::copy_options::recursive);
        // copy_file does not create the folder it writes into, so the folder has to exist first.
        // create_directories also accepts one that the recursive copy has already brought along.
        fs::create_directories(assets_->path() / "fonts");
        fs::copy_file(fs::path(EGGCHUTE_BUILD_ASSETS) / "fonts" / "DejaVuSans.ttf",
                      assets_->path() / "fonts" / "DejaVuSans.ttf");
    }
    // Deletes the folder as soon as the suite is done instead of leaving it to the destruction of
    // statics at exit.
    static void TearDownTestSuite() { assets_.reset(); }

    // Adds the shared assets and a fixed seed behind the caller's arguments, while RunDriver puts
    // the headless and script options in front. Each call starts a new process, so nothing carries
    // over from one call to the next unless the caller passes the same --data folder to both.
    static DriverResult Run(const std::string& script, std::vector<std::string> args = {}) {
        args.insert(args.end(), {"--assets", assets_->path().string(), "--seed", "7"});
        DriverResult result = RunDriver(script, std::move(args));
        // The message is built only when the check fails, so front() is not reached on an empty
        // list.
        EXPECT_TRUE(result.badLines.empty()) << "not JSON: " << result.badLines.front();
        return result;
    }

    // Comparing the result with a full set fails on an extra key as well as on a missing one, so a
    // field added to the output has to be added to the expected set too.
    static std::set<std::string> Keys(const json& object) {
        std::set<std::string> keys;
        for (const auto& item : object.items()) {
            keys.insert(item.key());
        }
        return keys;
    }

    // Static because the suite's setup is static and each test gets a fixture object of its own.
    static inline std::unique_ptr<support::TempFolder> assets_;
};

// The comment, the blank line and quit print nothing. The other five commands, state, two objects,
// sounds and log, print one line each, in script order, which is what the indexes below rely on.
TEST_F(Driver, PrintsOneJsonValuePerQueryAndNothingElse) {
    const DriverResult r = Run("# comment\n\nstate\nobject Egg\nobject Nope\nsounds\nlog\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // An ASSERT, because the code below indexes the lines and must not go on when there are fewer.
    ASSERT_EQ(r.lines.size(), 5u) << r.out;

    const json& state = r.lines[0];
    EXPECT_EQ(Keys(state), (std::set<std::string>{"scene", "roster", "buildIndex", "time",
                                                  "realTime", "timeScale", "listenerVolume",
                                                  "moviePlaying", "stats", "prefs"}));
    EXPECT_EQ(state["scene"], "Smoke");
    EXPECT_EQ(state["roster"], "main");
    EXPECT_EQ(state["buildIndex"], 0);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(state["moviePlaying"], false);
    EXPECT_TRUE(state["stats"].is_object());
    EXPECT_TRUE(state["prefs"].is_object());

    EXPECT_EQ(Keys(r.lines[1]), (std::set<std::string>{"found", "activeSelf", "activeInHierarchy",
                                                       "position", "screen", "scale", "text",
                                                       "sprite", "colour", "clip", "playing"}));
    // Asking about an unknown object is an answer, not an error: the reply is just found = false
    // and the script goes on. A tap on an unknown name stops the script instead.
    EXPECT_EQ(r.lines[2], json({{"found", false}}));
    EXPECT_TRUE(r.lines[3].is_array());
    EXPECT_TRUE(r.lines[4].is_array());
    for (const json& line : r.lines[4]) {
        EXPECT_TRUE(line.is_string());
    }
}

TEST_F(Driver, ObjectReportsWhatItsComponentsShow) {
    const DriverResult r =
        Run("frames 1\nobject Egg\nobject Title\nobject Hidden/Inner\n"
            "object Panel/Button\nobject Hidden\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 5u);

    const json& egg = r.lines[0];
    EXPECT_EQ(egg["position"], json({2.0, -1.0, 0.0}));
    EXPECT_EQ(egg["scale"], json({2.0, 2.0, 1.0}));
    // The collider's centre: offset 0.5 scaled by 2 from x = 2, at 100 px a unit.
    EXPECT_EQ(egg["screen"], json({1260.0, 640.0}));
    EXPECT_EQ(egg["sprite"], "smoke/egg.svg");
    EXPECT_EQ(egg["colour"], json({1.0, 0.5, 0.25, 1.0}));
    EXPECT_EQ(egg["clip"], "wobble");
    EXPECT_EQ(egg["playing"], true);
    EXPECT_TRUE(egg["text"].is_null());

    const json& title = r.lines[1];
    EXPECT_EQ(title["text"], "eggchute");
    // A component the object lacks shows as null, not as a missing key. For playing this keeps "no
    // animation" apart from false, an animation that stands still.
    EXPECT_TRUE(title["sprite"].is_null());
    EXPECT_TRUE(title["clip"].is_null());
    EXPECT_TRUE(title["playing"].is_null());

    const json& inner = r.lines[2];
    // A path finds objects that are switched off too. Inner's own switch is on, but its parent
    // Hidden is off, as the last line confirms, so it is not active in the hierarchy.
    EXPECT_EQ(inner["found"], true);
    EXPECT_EQ(inner["activeSelf"], true);
    EXPECT_EQ(inner["activeInHierarchy"], false);
    EXPECT_EQ(inner["position"], json({-3.0, 1.0, 0.0}));

    EXPECT_EQ(r.lines[3]["screen"], json({560.0, 840.0}));
    EXPECT_EQ(r.lines[3]["sprite"], "smoke/button.svg");
    EXPECT_EQ(r.lines[4]["activeSelf"], false);
}

// 60 frames of 1/60 s make 1.0, and run 0.5 adds 30 more for 1.5. The sixtieth has no exact binary
// form and is summed many times, hence the tolerance. run 0 must not take even one frame, so there
// the times are compared exactly.
TEST_F(Driver, FramesAreFixedSixtiethsOfASecond) {
    const DriverResult r = Run("frames 60\nstate\nrun 0.5\nstate\nrun 0\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_NEAR(r.lines[0]["time"].get<double>(), 1.0, 1e-4);
    EXPECT_NEAR(r.lines[0]["realTime"].get<double>(), 1.0, 1e-4);
    EXPECT_NEAR(r.lines[1]["time"].get<double>(), 1.5, 1e-4);
    EXPECT_EQ(r.lines[2]["time"], r.lines[1]["time"]);
}

// Passing --data keeps RunProgram from making a throwaway folder for each run. The second process
// can therefore know the values only from what the first left in this folder, and the deleted key
// must be absent from both.
TEST_F(Driver, PrefsAreWrittenDeletedAndKeptAcrossRuns) {
    support::TempFolder data;
    const std::vector<std::string> args{"--data", data.path().string()};
    const DriverResult first =
        Run("setpref Scores int 42\nsetpref Volume float 0.25\nsetpref Gone int 1\n"
            "delpref Gone\nstate\n",
            args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.lines.size(), 1u);
    // 0.25 is exact in binary, so it compares equal even after being stored as a float.
    EXPECT_EQ(first.lines[0]["prefs"], json({{"Scores", 42}, {"Volume", 0.25}}));

    const DriverResult second = Run("state\n", args);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_EQ(second.lines[0]["prefs"], json({{"Scores", 42}, {"Volume", 0.25}}));
}

// A load only takes hold when a frame ends: the state straight after it still shows Smoke, and the
// one after frames 1 shows Second. The build index counts within a roster, so Device is 0 in
// classic although Smoke is 0 in main. Lower-case "second" finds Second.
TEST_F(Driver, LoadsScenesOfBothRostersAtTheEndOfAFrame) {
    const DriverResult r =
        Run("load second\nstate\nframes 1\nstate\n"
            "load classic/Device\nframes 1\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0]["scene"], "Smoke");
    EXPECT_EQ(r.lines[1]["scene"], "Second");
    EXPECT_EQ(r.lines[1]["buildIndex"], 1);
    EXPECT_EQ(r.lines[2]["scene"], "Device");
    EXPECT_EQ(r.lines[2]["roster"], "classic");
    EXPECT_EQ(r.lines[2]["buildIndex"], 0);
}

// No frame is run before the query, so the start scene must already be loaded when the script
// begins.
TEST_F(Driver, StartSceneFromTheCommandLine) {
    const DriverResult r = Run("state\n", {"--scene", "classic/device"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0]["scene"], "Device");
    EXPECT_EQ(r.lines[0]["roster"], "classic");
}

TEST_F(Driver, InputCommandsRunAndTakeTheirFrames) {
    // tap, tapat and key take two frames each (down, then up); the others one.
    const DriverResult r =
        Run("tap Egg\ntap Panel/Button\ntap Main Camera\ntapat 10 20\n"
            "down Egg\nmove Title\nup\nkey escape\nkeydown return\n"
            "keyup return\nfocus 0\nfocus 1\nbot on\nbot off\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    // Four taps and one key take 5 x 2 = 10 frames, and down, move, up, keydown and keyup five
    // more. The focus and bot commands together add the last two, which makes 17. A command added
    // to the script changes this sum.
    EXPECT_NEAR(r.lines[0]["realTime"].get<double>(), 17.0 / 60.0, 1e-4);
}

// Mixes lines that cannot be parsed with well-formed ones that fail when run, such as an unknown
// scene, a hidden tap target or a path that cannot be written. Both kinds must end the same way.
TEST_F(Driver, ScriptErrorsStopWithTheLineNumberAndExitTwo) {
    struct Case {
        std::string script;
        int line;
        std::size_t printedBefore;
    };
    const std::vector<Case> cases{
        {"state\njump\n", 2, 1},
        {"frames\n", 1, 0},
        {"frames 1.5\n", 1, 0},
        {"run -1\n", 1, 0},
        {"run 1e300\n", 1, 0},
        {"state extra\n", 1, 0},
        {"# fine\nkey shift\n", 2, 0},
        {"focus 2\n", 1, 0},
        {"bot maybe\n", 1, 0},
        {"setpref Scores int many\n", 1, 0},
        {"setpref Scores double 1\n", 1, 0},
        {"load NoSuchScene\n", 1, 0},
        {"state\nstate\ntap Nope\nstate\n", 3, 2},
        {"tap Hidden\n", 1, 0},
        {"tap Hidden/Inner\n", 1, 0},
        {"down Nope\n", 1, 0},
        {"screenshot /nonexistent-folder/x.png\n", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const DriverResult r = Run(c.script);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.err;
        EXPECT_EQ(r.lines.size(), c.printedBefore);
    }
}

// The last line would end the run with code 2 if it were read, so exit code 0 shows that nothing
// after quit is looked at.
TEST_F(Driver, QuitEndsTheScriptThere) {
    const DriverResult r = Run("state\nquit\nnot a command\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.lines.size(), 1u);
}

TEST_F(Driver, ScreenshotWritesAPngOfTheScreenSize) {
    support::TempFolder out;
    const fs::path png = out.path() / "shot.png";
    const DriverResult r =
        Run("frames 2\nscreenshot " + png.string() + "\n", {"--size", "320x180"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.lines.empty());
    const std::string bytes = support::ReadWholeFile(png);
    // A PNG has an 8-byte signature, then the header chunk's length and type of 4 bytes each, then
    // width at offset 16 and height at 20. Reading both needs 24 bytes.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // Reads a big-endian 32-bit number. Each char goes through uint8_t first, since a signed char
    // of 0x80 or more would otherwise spread its sign into the higher bits. For a width of 320 the
    // bytes are 0, 0, 1, 64, giving 256 + 64.
    auto be32 = [&](std::size_t at) {
        return (unsigned(std::uint8_t(bytes[at])) << 24) |
               (unsigned(std::uint8_t(bytes[at + 1])) << 16) |
               (unsigned(std::uint8_t(bytes[at + 2])) << 8) | unsigned(std::uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(be32(16), 320u);
    EXPECT_EQ(be32(20), 180u);
}

TEST_F(Driver, ExitAfterFirstFramePrintsNothing) {
    const DriverResult r = Run("", {"--exit-after-first-frame"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Checks the raw text, so even an empty line would count as output.
    EXPECT_TRUE(r.out.empty());
}

TEST_F(Driver, BadCommandLinesAreRefused) {
    // Naming the type on the first entry is enough for the list's element type to be deduced; the
    // others convert to it. Run still appends a good --seed 7, so the bad seed has to be refused
    // although a valid one follows it.
    for (std::vector<std::string> args : {std::vector<std::string>{"--size", "wide"},
                                          {"--seed", "-3"},
                                          {"--frobnicate"},
                                          {"--scene", "NoSuchScene"}}) {
        SCOPED_TRACE(args.front() + " " + args.back());
        const DriverResult r = Run("state\n", args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.lines.empty());
        EXPECT_FALSE(r.err.empty());
    }
}

// Uses RunProgram directly, because RunDriver would add the headless and script options. One run
// has to name all seven files, so the check must carry on past the first broken one.
TEST(SceneCheck, NamesEveryBrokenFileAndFails) {
    const fs::path broken = fs::path(__FILE__).parent_path() / "broken_assets";
    const DriverResult r =
        support::RunProgram(EGGCHUTE_BINARY, {"--check-scenes", "--assets", broken.string()}, "");
    EXPECT_NE(r.exitCode, 0);
    for (const char* named :
         {"UnknownType.json", "UnknownField.json", "MissingSprite.json", "Renamed.json",
          "BadPrefab.json", "BadClip.json", "BadBinding.json"}) {
        EXPECT_NE(r.err.find(named), std::string::npos) << named << " not reported in\n" << r.err;
    }
    // The file name alone is not enough: the report must also quote the piece at fault, such as
    // the unknown field or the sprite path.
    for (const char* detail : {"NoSuchComponent", "noSuchField", "nowhere/none.svg", "txet",
                               "LoadGameAfterPP.Okey", "has no OpenURLPPScript"}) {
        EXPECT_NE(r.err.find(detail), std::string::npos) << detail << " not named in\n" << r.err;
    }
}

}  // namespace

// The same seed and script give the same run, line for line, on the game's own scenes (with the
// autoplayer on where the build has one).
TEST(GameRun, SameSeedSameRun) {
    // bot on and run print nothing, so three lines are expected. run 30 is 1800 frames of play,
    // long enough for a small difference between the runs to grow.
    const std::string script = "bot on\nrun 30\nstate\nsounds\nlog\n";
    for (const char* scene : {"level_1", "classic/level_1"}) {
        SCOPED_TRACE(scene);
        // No --data is given, so each run gets an empty data folder and the second cannot see
        // preferences saved by the first.
        auto run = [&] {
            return RunDriver(script, {"--scene", scene, "--seed", "99", "--lang", "English",
                                      "--assets", EGGCHUTE_BUILD_ASSETS});
        };
        const DriverResult first = run();
        const DriverResult second = run();
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_EQ(first.lines.size(), 3u) << first.out;
        EXPECT_TRUE(first.badLines.empty()) << "the game wrote to stdout: " << first.out;
        // Compares the printed text itself, so a difference in any printed digit shows.
        EXPECT_EQ(first.out, second.out);
    }
}

// RunProgram is called directly since RunDriver would add --headless, and a window is the point
// here.
TEST_F(Driver, WindowModeDrawsAFrameAndExits) {
    // The tests run with SDL's dummy video driver: a window without a display.
    const DriverResult r = support::RunProgram(
        EGGCHUTE_BINARY, {"--exit-after-first-frame", "--assets", assets_->path().string()}, "");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
}
