// Content built to break the game rather than by mistake: object trees nested far past any real
// scene, and pictures whose header promises more pixels than a texture holds. The scene holding
// them is refused with the file named; the game stays on the scene it had.
#include "faults/BlankPng.h"
#include "faults/FaultRun.h"

namespace faults {
namespace {

constexpr const char* kSplash = "scenes/main/Splash.json";

// Accepting the policy loads the splash: refused, the game stays on the policy.
const std::string kToSplash = "setpref Accepted int 1\nrun 2\nstate\nquit\n";

// `levels` objects, each the only child of the one before, around `innermost`.
std::string Nested(int levels, const std::string& innermost = R"({"name": "Core"})") {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += R"({"name": "Level", "children": [)";
    }
    text += innermost;
    for (int i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

// The splash with `object` (JSON text) as one more root object.
std::string SplashWith(const CopiedAssets& assets, const std::string& object) {
    json scene = json::parse(support::ReadWholeFile(assets.File(kSplash)), nullptr, true, true);
    scene["objects"].push_back(nullptr);
    // Spliced as text: building the deep value in memory would itself recurse to print it.
    std::string text = scene.dump();
    const std::size_t placeholder = text.rfind("null");
    return text.replace(placeholder, 4, object);
}

DriverResult Play(const CopiedAssets& assets) {
    return support::RunDriver(kToSplash, {"--assets", assets.root().string(), "--seed", "2"});
}

void ExpectSplashRefused(const DriverResult& r, const std::string& file, const std::string& why) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u) << r.out << r.err;
    EXPECT_EQ(r.lines[0]["scene"], "Privacy");
    EXPECT_TRUE(Mentions(r.err, file)) << r.err.substr(0, 2000);
    EXPECT_TRUE(Mentions(r.err, why)) << r.err.substr(0, 2000);
    EXPECT_TRUE(Mentions(r.err, "'Splash' (main 1) was not loaded")) << r.err.substr(0, 2000);
}

// Read with no bound, 20,000 levels of children overflowed the stack (5,000 under ASan).
TEST(HostileAssets, DeepTreesAreRefusedWithTheirFile) {
    struct Case {
        const char* what;
        int levels;
        const char* why;
    };
    const Case cases[] = {
        {"JSON nested past any content file", 20000, "nest deeper than 256 levels"},
        {"objects nested past any scene", 100, "objects nest deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CopiedAssets assets;
        assets.Write(kSplash, SplashWith(assets, Nested(c.levels)));
        ExpectSplashRefused(Play(assets), kSplash, c.why);
    }
}

TEST(HostileAssets, PrefabsCannotNestTheirWayPastTheBound) {
    {
        SCOPED_TRACE("a deep prefab placed deep in the scene");
        CopiedAssets assets;
        assets.Write("prefabs/Deep.json", Nested(40));
        assets.Write(kSplash, SplashWith(assets, Nested(40, R"({"prefab": "Deep"})")));
        ExpectSplashRefused(Play(assets), kSplash, "nest deeper than 64 levels with prefab 'Deep'");
    }
    {
        SCOPED_TRACE("a chain of prefabs, each a copy of the next");
        CopiedAssets assets;
        const int links = 200;
        for (int i = 0; i < links; ++i) {
            assets.Write("prefabs/Link" + std::to_string(i) + ".json",
                         R"({"prefab": "Link)" + std::to_string(i + 1) + "\"}");
        }
        assets.Write("prefabs/Link" + std::to_string(links) + ".json", R"({"name": "End"})");
        assets.Write(kSplash, SplashWith(assets, R"({"prefab": "Link0"})"));
        const DriverResult r = Play(assets);
        ExpectSplashRefused(r, kSplash, "no prefab 'Link0'");
        EXPECT_TRUE(Mentions(r.err, "prefabs nest deeper than 64 levels")) << r.err.substr(0, 2000);
    }
}

// Decoded, a valid 30000x30000 PNG of 110 KB took 6.9 GB and crashed inside SDL.
TEST(HostileAssets, PicturesNoTextureHoldsAreRefusedByTheirHeader) {
    {
        SCOPED_TRACE("PNG");
        CopiedAssets assets;
        ASSERT_TRUE(WriteBlankPng(assets.File("sprites/menu/title.png"), 30000, 30000));
        ExpectSplashRefused(Play(assets), "menu/title.png", "larger than a texture can hold");
    }
    {
        SCOPED_TRACE("SVG");
        CopiedAssets assets;
        std::string svg = support::ReadWholeFile(assets.File("sprites/menu/splash.svg"));
        const std::size_t width = svg.find("width=\"1920\" height=\"1080\"");
        ASSERT_NE(width, std::string::npos);
        assets.Write("sprites/menu/splash.svg",
                     svg.replace(width, 26, "width=\"30000\" height=\"30000\""));
        ExpectSplashRefused(Play(assets), "menu/splash.svg", "larger than a texture can hold");
    }
}

}  // namespace
}  // namespace faults
