// Every shape of screen from a tall phone to 21:9, and a window changing size: the buttons of
// every scene lie whole on the screen and a press at their centre reaches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/PointerHit.h"
#include "engine/Render.h"
#include "engine/ScreenSpace.h"
#include "engine/UILayout.h"
#include "state/Stats.h"
#include "support/Driver.h"
#include "support/FrameLoop.h"
#include "support/GameEngine.h"

namespace faults {
namespace {

struct Screen {
    int width, height;
};
const Screen kScreens[] = {{720, 1280},  {1080, 2340}, {900, 700},  {1280, 720},
                           {1920, 1080}, {2340, 1080}, {2520, 1080}};

struct Rect {
    float left, top, right, bottom;  // screen pixels
};

// A real scene of the game in-process at a chosen screen size.
class ScreenShape : public ::testing::Test, protected support::FrameLoop {
protected:
    ~ScreenShape() override { engine_.reset(); }

    void Start(Screen screen, const std::string& roster, int buildIndex) {
        engine_.reset();
        engine::EngineConfig config;
        config.language = "English";
        config.seed = 5;
        config.width = screen.width;
        config.height = screen.height;
        engine_ = support::StartGame(config);
        Attach(*engine_);
        ASSERT_TRUE(world().LoadSceneNow(roster, buildIndex));
        Frames(2);
    }

    engine::World& world() { return engine_->world(); }
    void Resize(Screen screen) {
        engine_->renderer().Resize(screen.width, screen.height);
        Frames(1);
    }

    engine::GameObject* Active(const std::string& path) {
        engine::GameObject* object = world().Find(path);
        if (!object) {
            object = world().FindAny(path);
        }
        return object && object->activeInHierarchy() ? object : nullptr;
    }

    // The object's collider, or else its interface button, on screen.
    bool OnScreen(const engine::GameObject& object, Rect& rect, engine::Vec2& centre) {
        const int w = engine_->screenWidth(), h = engine_->screenHeight();
        std::vector<engine::Vec2> corners;
        const engine::Transform& t = object.transform();
        if (auto* box = object.GetComponent<engine::BoxCollider2D>()) {
            for (float sx : {-0.5f, 0.5f}) {
                for (float sy : {-0.5f, 0.5f}) {
                    corners.push_back(t.TransformPoint(
                        box->offset + engine::Vec2{box->size.x * sx, box->size.y * sy}));
                }
            }
        } else if (auto* circle = object.GetComponent<engine::CircleCollider2D>()) {
            const engine::Vec2 c = t.TransformPoint(circle->offset);
            const float r = circle->radius * std::abs(t.lossyScale().x);
            corners = {c + engine::Vec2{-r, -r}, c + engine::Vec2{r, r}};
        } else if (auto* button = object.GetComponent<engine::UIButton>()) {
            engine::UIRect ui;
            engine::UIElementRect(*button, ui);
            const engine::ViewMapping canvas = engine::CanvasMapping(&engine_->world(), w, h);
            const engine::Vec2 a = canvas.ToScreen(ui.centre - ui.size * 0.5f);
            const engine::Vec2 b = canvas.ToScreen(ui.centre + ui.size * 0.5f);
            rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
            centre = engine::UIElementScreenCentre(*button, w, h);
            return engine::UIElementContains(*button, centre, w, h);
        } else {
            return false;
        }
        const engine::Camera* camera = engine_->world().mainCamera();
        if (!camera) {
            return false;
        }
        rect = {1e9f, 1e9f, -1e9f, -1e9f};
        for (engine::Vec2 p : corners) {
            const engine::Vec2 s = camera->WorldToScreenPoint(p);
            rect = {std::min(rect.left, s.x), std::min(rect.top, s.y), std::max(rect.right, s.x),
                    std::max(rect.bottom, s.y)};
        }
        centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        // Nothing drawn above catches the press first.
        return engine::ObjectAtScreen(engine_->services(), centre) == &object;
    }

    // Each named button is active, whole on the screen and the first thing under its centre.
    void ExpectWholeAndTappable(const std::vector<std::string>& names) {
        const float w = float(engine_->screenWidth()), h = float(engine_->screenHeight());
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            engine::GameObject* object = Active(name);
            ASSERT_NE(object, nullptr) << "not shown";
            Rect r{};
            engine::Vec2 centre;
            EXPECT_TRUE(OnScreen(*object, r, centre)) << "a press at its centre misses it";
            const float slack = 0.5f;  // float rounding at an exact edge
            EXPECT_GE(r.left, -slack);
            EXPECT_GE(r.top, -slack);
            EXPECT_LE(r.right, w + slack);
            EXPECT_LE(r.bottom, h + slack);
        }
    }

    // Interface buttons drawn as world pictures take their presses where the picture is.
    void ExpectButtonsOnTheirPictures(const std::vector<std::string>& names) {
        const int w = engine_->screenWidth(), h = engine_->screenHeight();
        for (const std::string& name : names) {
            engine::GameObject* object = Active(name);
            ASSERT_NE(object, nullptr) << name;
            const engine::Vec2 picture = engine_->world().mainCamera()->WorldToScreenPoint(
                object->transform().position().xy());
            const engine::Vec2 press =
                engine::UIElementScreenCentre(*object->GetComponent<engine::UIButton>(), w, h);
            EXPECT_NEAR(press.x, picture.x, 0.5f) << name;
            EXPECT_NEAR(press.y, picture.y, 0.5f) << name;
        }
    }

    // A press near each corner of the screen turns the wolf to that corner's chute: the field's
    // quarters reach the screen's edges on every shape.
    void ExpectQuartersReachTheCorners() {
        const float w = float(engine_->screenWidth()), h = float(engine_->screenHeight());
        const struct {
            float x, y;
            const char* zone;
        } corners[] = {
            {0.02f, 0.25f, "LU"}, {0.98f, 0.25f, "RU"}, {0.02f, 0.98f, "LD"}, {0.98f, 0.98f, "RD"}};
        ASSERT_NE(engine_->world().mainCamera(), nullptr);
        for (const auto& c : corners) {
            const engine::GameObject* hit =
                engine::ObjectAtScreen(engine_->services(), {c.x * w, c.y * h});
            ASSERT_NE(hit, nullptr) << c.zone;
            EXPECT_EQ(hit->name(), c.zone);
        }
    }

    // A press and release at the object's tap centre, through the engine's input.
    void Tap(const std::string& name) {
        engine::GameObject* object = Active(name);
        ASSERT_NE(object, nullptr) << name;
        Rect r{};
        engine::Vec2 centre;
        OnScreen(*object, r, centre);
        TapAtScreen(centre);
    }

    std::unique_ptr<engine::Engine> engine_;
};

constexpr int kPrivacy = 0, kMenu = 2, kLevel1 = 3, kDeviceLevel1 = 0;

std::string Name(Screen s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

TEST_F(ScreenShape, EveryButtonIsWholeAndTappableOnEveryShape) {
    for (const Screen screen : kScreens) {
        SCOPED_TRACE(Name(screen));
        Start(screen, "main", kPrivacy);
        ExpectWholeAndTappable({"Accept", "PolicyLink"});
        ExpectButtonsOnTheirPictures({"Accept", "PolicyLink"});

        Start(screen, "main", kMenu);
        ExpectWholeAndTappable({"GameA", "GameB", "Classic", "Sound", "CoinsButton", "MoreGames"});
        Tap("GameA");
        ExpectWholeAndTappable({"Yes", "No"});

        Start(screen, "main", kLevel1);
        ExpectWholeAndTappable({"WhatToDo/No"});
        Tap("WhatToDo/No");
        Frames(30);
        ExpectWholeAndTappable({"Pause", "GameA", "GameB"});
        ExpectQuartersReachTheCorners();
        Tap("GameB");
        Frames(30);
        ExpectWholeAndTappable({"Dialog/Yes", "Dialog/No"});

        Start(screen, "classic", kDeviceLevel1);
        ExpectWholeAndTappable({"OK", "Control_LD", "Control_LU", "Control_RU", "Control_RD",
                                "Pause_ButtonOff", "GameA", "GameB"});
    }
}

// The window changes size in play: the next frame fits the camera and the interface again, in
// the field and in the device, whatever shape it had before.
TEST_F(ScreenShape, AResizedScreenIsFittedAgainAtOnce) {
    const Screen from[] = {{1920, 1080}, {720, 1280}};
    for (const Screen before : from) {
        for (const Screen after : kScreens) {
            SCOPED_TRACE(Name(before) + " to " + Name(after));
            Start(before, "main", kLevel1);
            Tap("WhatToDo/No");
            Frames(30);
            Resize(after);
            ExpectWholeAndTappable({"Pause", "GameA", "GameB"});
            Start(before, "classic", kDeviceLevel1);
            Resize(after);
            ExpectWholeAndTappable({"OK", "Pause_ButtonOff", "GameA", "GameB", "Control_LU"});
        }
    }
}

// The taps reach the game through the real input path on the extreme shapes, in both games.
TEST(ScreenShapes, TheMainPathPlaysOnTallAndWideScreens) {
    for (const char* size : {"720x1280", "1080x2340", "2520x1080"}) {
        SCOPED_TRACE(size);
        const support::DriverResult r = support::RunDriver(
            "tap Accept\nrun 4.5\ntap GameA\nrun 0.5\ntap Yes\nrun 1\ntap WhatToDo/No\nrun 1\n"
            "tap Pause\nstate\ntap Pause\nload ChooseTheGame\nrun 1\ntap Classic\nrun 1\n"
            "tap OK\nrun 0.5\ntap Pause_ButtonOff\nstate\nquit\n",
            {"--size", size, "--seed", "3", "--lang", "English"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 2u) << r.out;
        EXPECT_EQ(r.lines[0]["scene"], "level_1");
        EXPECT_EQ(r.lines[0]["timeScale"], 0.0);
        EXPECT_EQ(r.lines[1]["roster"], "classic");
        EXPECT_EQ(r.lines[1]["stats"]["isPaused"], true);
    }
}

}  // namespace
}  // namespace faults
