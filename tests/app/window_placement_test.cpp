// The window is kept as the player left it and opens that way again, fitted to the displays.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/WindowPlacement.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "support/Driver.h"

namespace {

using app::DisplayArea;
using app::FitToDisplays;
using app::WindowPlacement;

WindowPlacement At(std::optional<int> x, std::optional<int> y, int w, int h) {
    return {{x, y, w, h}, false};
}

// Two displays side by side, the second one smaller and lower.
const std::vector<DisplayArea> kDisplays{{0, 0, 1920, 1080}, {1920, 200, 1280, 720}};

TEST(WindowPlacement, FitsTheDisplaysThereAre) {
    struct Case {
        const char* what;
        WindowPlacement kept;
        WindowPlacement fitted;
    };
    const Case cases[] = {
        {"on the first display, left alone", At(100, 50, 1280, 720), At(100, 50, 1280, 720)},
        {"on the second display, left alone", At(2000, 300, 800, 600), At(2000, 300, 800, 600)},
        {"on a display that has gone: centred on the first", At(5000, 100, 1280, 720),
         At(std::nullopt, std::nullopt, 1280, 720)},
        {"above every display: centred", At(100, -500, 1280, 720),
         At(std::nullopt, std::nullopt, 1280, 720)},
        {"larger than its display: shrunk onto it", At(1920, 200, 1600, 900),
         At(1920, 200, 1280, 720)},
        {"hanging over the edge: moved in", At(1800, 900, 640, 480), At(1280, 600, 640, 480)},
        {"never placed: the system centres it", At(std::nullopt, std::nullopt, 4000, 3000),
         At(std::nullopt, std::nullopt, 1920, 1080)},
        // Stored values are anyone's: their sums overflowed an int and looked on screen.
        {"at the largest int: centred", At(INT_MAX, INT_MAX, 1280, 720),
         At(std::nullopt, std::nullopt, 1280, 720)},
        {"just short of it, level with a display: centred", At(INT_MAX - 100, 50, 1280, 720),
         At(std::nullopt, std::nullopt, 1280, 720)},
        {"at the smallest int: centred", At(INT_MIN, INT_MIN, 1280, 720),
         At(std::nullopt, std::nullopt, 1280, 720)},
    };
    for (const Case& c : cases) {
        const WindowPlacement got = FitToDisplays(c.kept, kDisplays);
        EXPECT_EQ(got.geometry.x, c.fitted.geometry.x) << c.what;
        EXPECT_EQ(got.geometry.y, c.fitted.geometry.y) << c.what;
        EXPECT_EQ(got.geometry.width, c.fitted.geometry.width) << c.what;
        EXPECT_EQ(got.geometry.height, c.fitted.geometry.height) << c.what;
    }
    // No display known (a driver that tells none): nothing is changed.
    EXPECT_EQ(FitToDisplays(At(5000, 5000, 800, 600), {}).geometry.x, 5000);
}

TEST(WindowPlacement, KeptInTheStoreAndTheCommandLineSizeWins) {
    engine::Log log;
    engine::Store store({}, log);
    EXPECT_FALSE(app::LoadWindowPlacement(store));  // first start: the default window

    app::SaveWindowPlacement(store, {{300, 200, 1000, 600}, true});
    const auto kept = app::LoadWindowPlacement(store);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->geometry.x, 300);
    EXPECT_EQ(kept->geometry.y, 200);
    EXPECT_EQ(kept->geometry.width, 1000);
    EXPECT_EQ(kept->geometry.height, 600);
    EXPECT_TRUE(kept->fullscreen);

    app::Options options;
    auto opened = app::RememberedWindowOptions(options, store, kDisplays);
    EXPECT_EQ(opened.x, 300);
    EXPECT_EQ(opened.width, 1000);
    EXPECT_TRUE(opened.fullscreen);

    options.sizeGiven = true;
    options.width = 800;
    options.height = 500;
    opened = app::RememberedWindowOptions(options, store, kDisplays);
    EXPECT_EQ(opened.width, 800);
    EXPECT_EQ(opened.height, 500);
    EXPECT_FALSE(opened.fullscreen);  // a size asked for is a window of that size

    // A spoilt size (hand-edited, another version's) is not used.
    store.SetInt("WindowWidth", -5);
    EXPECT_FALSE(app::LoadWindowPlacement(store));
}

// A size from the command line is the size asked for, but the kept place is used only where
// the whole window fits on a display; elsewhere the system centres it.
TEST(WindowPlacement, ACommandLineSizeOpensWhollyOnADisplay) {
    struct Case {
        const char* what;
        int keptX, keptY, width, height;
        std::optional<int> x, y;
    };
    const Case cases[] = {
        {"kept on the first display", 100, 50, 800, 600, 100, 50},
        {"kept on the second display", 2000, 300, 800, 600, 2000, 300},
        {"kept where no display is", 100000, 100000, 800, 600, std::nullopt, std::nullopt},
        {"kept above and left of every display", -5000, -5000, 800, 600, std::nullopt,
         std::nullopt},
        {"kept near the edge: moved in", 1800, 900, 640, 480, 1280, 600},
        {"larger than the display: shrunk by the window, centred", 100, 50, 16384, 16384,
         std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log log;
        engine::Store store({}, log);
        app::SaveWindowPlacement(store, {{c.keptX, c.keptY, 1000, 600}, false});
        app::Options options;
        options.sizeGiven = true;
        options.width = c.width;
        options.height = c.height;
        const auto opened = app::RememberedWindowOptions(options, store, kDisplays);
        EXPECT_EQ(opened.x, c.x);
        EXPECT_EQ(opened.y, c.y);
        EXPECT_EQ(opened.width, c.width);
        EXPECT_EQ(opened.height, c.height);
    }
}

// The real game in a window on the dummy driver keeps its window at the end and opens with it
// at the next start; a kept place off every display comes back onto one.
TEST(WindowPlacement, TheWindowedGameKeepsAndRestoresIt) {
    support::TempFolder data;
    const std::vector<std::string> windowed{"--data", data.path().string(),
                                            "--exit-after-first-frame"};
    auto prefs = [&] {
        const auto run = support::RunDriver("state\n", {"--data", data.path().string()});
        EXPECT_EQ(run.lines.size(), 1u) << run.err;
        return run.lines.empty() ? nlohmann::json{} : run.lines[0]["prefs"];
    };
    const auto first = support::RunProgram(EGGCHUTE_BINARY, windowed, "");
    if (first.exitCode != 0) {
        GTEST_SKIP() << "no window here: " << first.err;
    }
    EXPECT_TRUE(prefs().contains("WindowWidth"));

    support::RunDriver(
        "setpref WindowX int 40\nsetpref WindowY int 30\nsetpref WindowWidth int 640\n"
        "setpref WindowHeight int 400\n",
        {"--data", data.path().string()});
    ASSERT_EQ(support::RunProgram(EGGCHUTE_BINARY, windowed, "").exitCode, 0);
    auto kept = prefs();
    EXPECT_EQ(kept["WindowX"], 40);
    EXPECT_EQ(kept["WindowY"], 30);
    EXPECT_EQ(kept["WindowWidth"], 640);
    EXPECT_EQ(kept["WindowHeight"], 400);

    support::RunDriver("setpref WindowX int 90000\n", {"--data", data.path().string()});
    ASSERT_EQ(support::RunProgram(EGGCHUTE_BINARY, windowed, "").exitCode, 0);
    kept = prefs();
    EXPECT_LT(kept["WindowX"].get<int>(), 90000);
    EXPECT_EQ(kept["WindowWidth"], 640);
}

}  // namespace
