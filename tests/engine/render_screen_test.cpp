/*
 * Checks the arithmetic between world, canvas and screen, and the hit areas of interface elements,
 * on a null render backend, so no picture is drawn. Open starts an engine with a given screen size
 * and must come before anything is added to the world. Tests then place cameras, a button or a
 * text and compare positions with values worked out by hand. World and canvas y point up while
 * screen y points down, so a higher point has a smaller screen y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ScreenSpace.h"
#include "engine/UILayout.h"

namespace {

using engine::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class ScreenTest : public ::testing::Test {
protected:
    // Replaces the engine and with it the world, so references to cameras or objects from before
    // the call are no longer valid. The config and the backend are given the same size.
    void Open(int width, int height) {
        engine_.reset();
        engine::EngineConfig config;
        config.width = width;
        config.height = height;
        engine::EngineBackends backends;
        backends.render = engine::MakeNullRenderBackend(width, height);
        engine_ = std::make_unique<engine::Engine>(config, std::move(backends));
    }
    engine::Camera& AddCamera(float orthographicSize, Vec2 position) {
        engine::GameObject& o = engine_->world().CreateObject("Main Camera");
        o.transform().SetPosition({position.x, position.y, -10});
        auto& camera = o.AddComponent<engine::Camera>();
        camera.orthographicSize = orthographicSize;
        return camera;
    }
    std::unique_ptr<engine::Engine> engine_;
};

// The half width seen is the orthographic size times width over height: 5.4 * 1440 / 1080 = 7.2.
// In the last case 3 * 1024 / 768 = 4, and the camera at x = 2 puts the right edge at 6.
TEST_F(ScreenTest, ScreenAndWorldRoundTripOnWideAndSquareScreens) {
    struct Case {
        int width, height;
        float orthographicSize;
        Vec2 camera;
        Vec2 rightEdgeWorld;  // the world point at the middle of the right edge
    };
    const Case cases[] = {
        {1920, 1080, 5.4f, {0, 0}, {9.6f, 0}},
        {1280, 720, 5.4f, {0, 0}, {9.6f, 0}},
        {1440, 1080, 5.4f, {0, 0}, {7.2f, 0}},
        {1024, 768, 3.0f, {2, -1}, {6, -1}},
    };
    for (const Case& c : cases) {
        Open(c.width, c.height);
        engine::Camera& camera = AddCamera(c.orthographicSize, c.camera);
        // A main camera is the first live one, so this holds for later cases only because Open
        // gave each of them an empty world.
        ASSERT_EQ(engine_->world().mainCamera(), &camera);
        const float w = float(c.width), h = float(c.height);
        ExpectNear(camera.WorldToScreenPoint(c.camera), {w / 2, h / 2}, "camera at the centre");
        ExpectNear(camera.WorldToScreenPoint(c.rightEdgeWorld), {w, h / 2}, "right edge");
        ExpectNear(camera.WorldToScreenPoint({c.camera.x, c.camera.y + c.orthographicSize}),
                   {w / 2, 0}, "top edge, y down");
        // The left edge mirrors the right one about the camera: in the last case 2 * 2 - 6 = -2,
        // and the bottom is -1 - 3 = -4.
        ExpectNear(camera.ScreenToWorldPoint({0, h}),
                   {2 * c.camera.x - c.rightEdgeWorld.x, c.camera.y - c.orthographicSize},
                   "bottom-left corner");
        // Some points lie off the screen, such as (8, 5) in the last case, whose right edge is at
        // 6: the conversion does not clamp.
        for (Vec2 p : {Vec2{-3.3f, 1.7f}, Vec2{0.25f, -4.5f}, Vec2{8, 5}}) {
            ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p)), p, "round trip");
        }
    }
}

// The two ways of being out of use are tried apart: an inactive object with an enabled camera,
// then an active object with a disabled camera. Both were created before the live one, so order
// alone would choose them.
TEST_F(ScreenTest, MainCameraIsTheFirstActiveEnabledOne) {
    Open(1920, 1080);
    engine::Camera& off = AddCamera(5.4f, {0, 0});
    off.gameObject().SetActive(false);
    engine::Camera& disabled = AddCamera(5.4f, {0, 0});
    disabled.SetEnabled(false);
    engine::Camera& live = AddCamera(5.4f, {0, 0});
    EXPECT_EQ(engine_->world().mainCamera(), &live);
    // With the last live camera gone the answer is null, not one of the unusable ones.
    live.gameObject().SetActive(false);
    EXPECT_EQ(engine_->world().mainCamera(), nullptr);
}

// A fitted view keeps the height on wide screens and the width on narrow ones, and follows
// the screen through every change of size; the canvas fits with the main camera.
TEST_F(ScreenTest, AFittedViewFollowsTheScreenAndTheCanvasWithIt) {
    Open(1920, 1080);
    engine::Camera& camera = AddCamera(1, {0, 0});
    // The camera was made with size 1, which fits none of the screens below, so a right size can
    // only come from the fit.
    camera.FitView(5.4f);
    // The view to keep is 9.6 by 5.4 in half sizes. Narrow screens keep the width: 9.6 * 1080 /
    // 1440 = 7.2 and 9.6 * 1280 / 720 = 17.0667. The first size comes back at the end to show that
    // nothing builds up over the changes.
    const struct {
        int width, height;
        float halfHeight;
    } screens[] = {{1920, 1080, 5.4f},    {2520, 1080, 5.4f},  {1440, 1080, 7.2f},
                   {720, 1280, 17.0667f}, {1080, 2340, 20.8f}, {1920, 1080, 5.4f}};
    for (const auto& s : screens) {
        engine_->renderer().Resize(s.width, s.height);
        // The size is checked after a frame has run on the resized screen, not straight after
        // Resize.
        engine_->Frame({}, 1.0f / 60);
        EXPECT_NEAR(camera.orthographicSize, s.halfHeight, 1e-3f) << s.width << "x" << s.height;
        // The 16:9 view's left edge: at the screen's edge on narrow screens, inside on wide.
        const float left = std::max(0.0f, float(s.width) / 2 - 9.6f * float(s.height) / 10.8f);
        // At 2520x1080 the left edge comes to 1260 - 960 = 300; at 1440x1080 it would be 720 - 960
        // = -240, which the max turns into 0.
        const float middle = float(s.height) / 2;
        ExpectNear(camera.WorldToScreenPoint({-9.6f, 0}), {left, middle}, "the view's edge");
        ExpectNear(engine::CanvasMapping(&engine_->world(), s.width, s.height).ToScreen({-9.6f, 0}),
                   camera.WorldToScreenPoint({-9.6f, 0}), "the canvas's left edge");
    }
}

TEST_F(ScreenTest, InterfaceRectanglesOnTheCanvas) {
    Open(1920, 1080);
    engine::GameObject& parent = engine_->world().CreateObject("Panel");
    engine::GameObject& o = engine_->world().CreateObject("Button", &parent);
    o.transform().SetLocalPosition({2, 1, 0});
    auto& button = o.AddComponent<engine::UIButton>();
    button.size = {2, 1};
    struct Case {
        int width, height;
        float rotation, parentScale;
        Vec2 centre;                 // expected, screen pixels
        Vec2 inside[2], outside[2];  // offsets from the centre, pixels
    };
    // At 1080 lines the button at (2, 1) is centred at 960 + 200 = 1160 and 540 - 100 = 440, and
    // reaches 100 by 50 pixels from there. The inside offsets stop a pixel short of that and the
    // outside ones go a pixel past. At 720 lines a unit is 66.67 pixels, so x is 640 + 133.33 =
    // 773.33.
    const Case cases[] = {
        // 100 px per canvas unit at 1080 lines; a 2x1 rectangle.
        {1920, 1080, 0, 1, {1160, 440}, {{99, 49}, {-99, -49}}, {{101, 0}, {0, 51}}},
        // The canvas is centred and scaled by height: 4:3 moves it, 720 lines shrink it.
        {1440, 1080, 0, 1, {920, 440}, {{99, 49}, {-99, -49}}, {{101, 0}, {0, -51}}},
        {1280, 720, 0, 1, {773.33f, 293.33f}, {{66, 33}, {-66, -33}}, {{68, 0}, {0, 34}}},
        // Turned a quarter: 1 wide, 2 high.
        {1920, 1080, 90, 1, {1160, 440}, {{49, 99}, {-49, -99}}, {{99, 0}, {51, 0}}},
        // A parent scale grows the rectangle and moves the child.
        {1920, 1080, 0, 2, {1360, 340}, {{199, 99}, {-199, -99}}, {{201, 0}, {0, 101}}},
    };
    for (const Case& c : cases) {
        // The button and its parent are shared by all cases, so rotation and scale are both set
        // again each time, even to 0 and 1.
        o.transform().SetLocalRotation(c.rotation);
        parent.transform().SetLocalScale({c.parentScale, c.parentScale, 1});
        const Vec2 centre = engine::UIElementScreenCentre(button, c.width, c.height);
        EXPECT_NEAR(centre.x, c.centre.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(centre.y, c.centre.y, 0.01f) << c.width << "x" << c.height;
        for (Vec2 d : c.inside) {
            EXPECT_TRUE(engine::UIElementContains(button, centre + d, c.width, c.height))
                << c.width << "x" << c.height << " rot " << c.rotation << " +" << d.x << "," << d.y;
        }
        for (Vec2 d : c.outside) {
            EXPECT_FALSE(engine::UIElementContains(button, centre + d, c.width, c.height))
                << c.width << "x" << c.height << " rot " << c.rotation << " +" << d.x << "," << d.y;
        }
    }
}

// Only the direction from the anchor point, the screen's centre at (960, 540), to the middle of
// the text is checked, so the test does not depend on measured glyph widths. An upper-left anchor
// puts the text to the right and below: both signs are positive.
TEST_F(ScreenTest, TextRectangleFollowsItsAnchor) {
    Open(1920, 1080);
    engine::GameObject& o = engine_->world().CreateObject("Label");
    auto& text = o.AddComponent<engine::UIText>();
    text.text = "ABCD";
    text.fontSize = 1;
    struct Case {
        engine::TextAnchor anchor;
        int dx, dy;  // sign of the centre's offset from the anchor point on screen
    };
    const Case cases[] = {{engine::TextAnchor::MiddleCenter, 0, 0},
                          {engine::TextAnchor::UpperLeft, 1, 1},
                          {engine::TextAnchor::LowerRight, -1, -1},
                          {engine::TextAnchor::MiddleLeft, 1, 0}};
    for (const Case& c : cases) {
        text.anchor = c.anchor;
        const Vec2 centre = engine::UIElementScreenCentre(text, 1920, 1080);
        // Offsets of up to half a pixel count as none, so rounding cannot give a centred text a
        // direction.
        const auto sign = [](float v) { return v > 0.5f ? 1 : v < -0.5f ? -1 : 0; };
        EXPECT_EQ(sign(centre.x - 960), c.dx) << int(c.anchor);
        EXPECT_EQ(sign(centre.y - 540), c.dy) << int(c.anchor);
        EXPECT_TRUE(engine::UIElementContains(text, centre, 1920, 1080));
    }
    // Not an interface element.
    auto& camera = o.AddComponent<engine::Camera>();
    // The camera sits on the same object as the text, so the answer depends on the component asked
    // about, not on its object. The point tested is the very anchor of that text.
    EXPECT_FALSE(engine::IsUIElement(camera));
    EXPECT_FALSE(engine::UIElementContains(camera, {960, 540}, 1920, 1080));
}

}  // namespace
