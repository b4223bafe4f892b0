// Screens wider and taller than the 16:9 pictures: where a picture ends and what carries it on
// begins, the colour steps no more than the picture's own neighbouring columns (or rows) do.
// A step is measured against the picture near the join, so its own details are no seam.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/Driver.h"
#include "support/Screenshot.h"

namespace {

namespace fs = std::filesystem;

Uint32 Pixel(const SDL_Surface& picture, int x, int y) {
    return static_cast<const Uint32*>(picture.pixels)[y * (picture.pitch / 4) + x];
}

// The colour difference of two ARGB pixels, summed over red, green and blue.
int Step(Uint32 a, Uint32 b) {
    int sum = 0;
    for (int shift : {16, 8, 0}) {
        sum += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
    }
    return sum;
}

// Slack over the picture's own steps: anti-aliasing differs a little from row to row.
constexpr int kSlack = 40;

// Lines across one join, from `first` to `last` (exclusive), where a step between the 4 pixels
// past the picture and its first `inside` ones is larger than any the picture makes 6 to 20
// pixels in. `at(line, k)` is the pixel k steps inward from the picture's outermost one (k < 0:
// past the picture) on one line across the join.
int SeamLines(int first, int last, int inside, const std::function<Uint32(int line, int k)>& at) {
    int seams = 0;
    for (int line = first; line < last; ++line) {
        int join = 0, own = 0;
        for (int k = -4; k < inside; ++k) {
            join = std::max(join, Step(at(line, k), at(line, k + 1)));
        }
        for (int k = 6; k < 20; ++k) {
            own = std::max(own, Step(at(line, k), at(line, k + 1)));
        }
        seams += join > own + kSlack ? 1 : 0;
    }
    return seams;
}

// The scenes whose joins no figure crosses: the field's chutes run on past its picture's sides
// and the menu's classic-mode button over its bottom edge, so those pictures are checked as art
// below.
TEST(ScreenSeams, TheShellPicturesRunOnWithoutASeamOnWideAndTallShapes) {
    struct Case {
        const char* scene;
        int width, height;
    };
    const Case cases[] = {{"Privacy", 2520, 1080},       {"Splash", 2520, 1080},
                          {"ChooseTheGame", 2520, 1080}, {"Privacy", 1080, 2520},
                          {"Splash", 1080, 2520},        {"Splash", 2532, 1170}};
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(std::string(c.scene) + " at " + size);
        support::TempFolder shots;
        const auto file = shots.path() / "shot.png";
        const auto r = support::Play(
            "frames 2\nscreenshot " + file.string() + "\n",
            support::WithData(shots, {"--scene", c.scene, "--lang", "English", "--size", size}));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto shot = support::LoadScreenshot(file);
        ASSERT_TRUE(shot);
        // The picture's outermost columns on a wide screen, its outermost rows on a tall one.
        const bool wide = c.width * 9 > c.height * 16;
        const int across = wide ? c.height * 16 / 9 : c.width * 9 / 16;
        const int first = ((wide ? c.width : c.height) - across) / 2;
        for (int outer : {first, first + across - 1}) {
            const int inward = outer == first ? 1 : -1;
            const auto at = [&](int line, int k) {
                const int i = outer + inward * k;
                return wide ? Pixel(*shot, i, line) : Pixel(*shot, line, i);
            };
            // A seam runs along the join (it showed on a third to two thirds of the lines); a
            // small detail at the picture's very edge, a flower or a blade of grass, drawn
            // smaller on a tall screen than the wing was drawn from, shows on a line or two.
            // The screen's own corners are left out: the wings across meet there.
            const int lines = wide ? c.height : c.width, margin = 8;
            EXPECT_LE(SeamLines(margin, lines - margin, 4, at), lines / 40)
                << "lines with a seam at the picture's edge " << outer;
        }
    }
}

engine::sdl::UniqueSurface LoadArt(const fs::path& file) {
    engine::sdl::UniqueSurface loaded(IMG_Load(file.c_str()));
    EXPECT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
    if (!loaded) {
        return nullptr;
    }
    return engine::sdl::UniqueSurface(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Every picture with wings, rasterized as the game does: each wing lies over the picture's
// outermost columns or rows (its outlines there) and runs on from the first one inside them. A
// picture redrawn without its wings drawn again shows here as a seam.
TEST(ScreenSeams, EveryWingRunsOnFromItsPicturesSide) {
    constexpr int kInset = 6;  // the picture's columns under the wing
    const fs::path sprites = fs::path(EGGCHUTE_BUILD_ASSETS) / "sprites";
    for (const char* name :
         {"menu/privacy_background", "menu/splash", "menu/menu_background",
          "field/level1/background", "field/level2/background", "field/level3/background",
          "field/level4/background", "field/level5/background"}) {
        SCOPED_TRACE(name);
        const auto picture = LoadArt(sprites / (std::string(name) + ".svg"));
        ASSERT_TRUE(picture);
        const int w = picture->w, h = picture->h;
        for (const char* side : {"left", "right", "top", "bottom"}) {
            SCOPED_TRACE(side);
            const auto wing = LoadArt(sprites / (std::string(name) + "_wing_" + side + ".svg"));
            ASSERT_TRUE(wing);
            const std::string s = side;
            const bool sideways = s == "left" || s == "right";
            ASSERT_EQ(sideways ? wing->h : wing->w, sideways ? h : w);
            // k < 0: the wing past the picture's last uncovered line.
            const auto at = [&](int i, int k) {
                if (s == "left") {
                    return k < 0 ? Pixel(*wing, wing->w + k, i) : Pixel(*picture, kInset + k, i);
                }
                if (s == "right") {
                    return k < 0 ? Pixel(*wing, -1 - k, i) : Pixel(*picture, w - 1 - kInset - k, i);
                }
                if (s == "top") {
                    return k < 0 ? Pixel(*wing, i, wing->h + k) : Pixel(*picture, i, kInset + k);
                }
                return k < 0 ? Pixel(*wing, i, -1 - k) : Pixel(*picture, i, h - 1 - kInset - k);
            };
            // The corners lie under the wings across.
            EXPECT_EQ(SeamLines(kInset, (sideways ? h : w) - kInset, 0, at), 0)
                << "lines with a seam";
        }
    }
}

}  // namespace
