// The pause veil on screens wider and taller than the field's 16:9 view: every pixel past the
// view is darker paused than in play, so no bright band is left where the veil's picture ends.
#include <gtest/gtest.h>

#include <string>

#include "support/Driver.h"
#include "support/Screenshot.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"21:9", 2520, 1080}, {"9:21", 1080, 2520}};

TEST(PauseVeil, DimsTheWholeScreenOnWideAndTallShapes) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        support::TempFolder shots;
        const auto play = shots.path() / "play.png", paused = shots.path() / "paused.png";
        const auto r =
            support::Play("frames 1\ntap WhatToDo/No\nrun 1\nscreenshot " + play.string() +
                              "\ntap Pause\nscreenshot " + paused.string() + "\n",
                          {"--scene", "level_1", "--lang", "English", "--size",
                           std::to_string(shape.width) + "x" + std::to_string(shape.height)});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto before = support::LoadScreenshot(play), after = support::LoadScreenshot(paused);
        ASSERT_TRUE(before && after);
        // The view: the screen's height on a wide screen, its width on a tall one.
        const bool wide = shape.width * 9 > shape.height * 16;
        const int viewW = wide ? shape.height * 16 / 9 : shape.width;
        const int viewH = wide ? shape.height : shape.width * 9 / 16;
        const int left = (shape.width - viewW) / 2, top = (shape.height - viewH) / 2;
        int checked = 0, bright = 0;
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x) {
                const bool pastView = x < left || x >= left + viewW || y < top || y >= top + viewH;
                if (!pastView) {
                    continue;
                }
                ++checked;
                // The veil lets 40 % through: well under three quarters of what was there.
                const int was = support::Brightness(*before, x, y);
                const int is = support::Brightness(*after, x, y);
                bright += is > was * 3 / 4 + 6 ? 1 : 0;
            }
        }
        EXPECT_GT(checked, 0);
        EXPECT_EQ(bright, 0) << "of " << checked << " pixels past the view";
    }
}

}  // namespace
