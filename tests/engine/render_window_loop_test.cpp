/*
 * Counts which turns of the window loop lead to a drawn frame, and reads the pixels such a frame
 * leaves in the window. The fixture writes a small assets folder, starts an engine on it, gives
 * the engine a backend made by the window and builds a scene with a camera, a sprite, a text and a
 * button. The tests then change that scene through raw pointers to its components. Both measure
 * with DrawnOver, which polls the window, runs frames and returns how far the backend's counter
 * rose.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/Window.h"

namespace {

namespace fs = std::filesystem;

// The fill is pasted into the attribute unescaped, so it has to be a plain colour such as
// "#ff0000". The rectangle covers the whole picture.
std::string Square(const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect "
           "width=\"100\" height=\"100\" fill=\"" +
           fill + "\"/></svg>";
}

// The window loop as the game runs it, on SDL's dummy video driver: platform events, then the
// engine's one frame, which draws only a frame that differs from the last one drawn.
class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep runs side by side, and the tests of one run, out
        // of each other's folder.
        dir_ = fs::temp_directory_path() /
               ("window_loop_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "sprites");
        fs::create_directories(dir_ / "fonts");
        std::ofstream(dir_ / "sprites" / "red.svg") << Square("#ff0000");
        std::ofstream(dir_ / "sprites" / "green.svg") << Square("#00ff00");
        std::error_code ec;
        fs::copy_file(fs::path(EGGCHUTE_BUILD_ASSETS) / "fonts" / "DejaVuSans.ttf",
                      dir_ / "fonts" / "DejaVuSans.ttf", ec);
        engine::EngineConfig config;
        config.assets = dir_;
        engine_ = std::make_unique<engine::Engine>(config, engine::EngineBackends{});
        engine::RegisterEngineComponents(engine_->registry());
        // Whatever the environment says: the frames below are those of its software renderer.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        window_ = engine::sdl::Window::Open(engine_->log());
        if (!window_) {
            // The skip returns from SetUp and the test body is not run, but TearDown still is,
            // here with an engine and a null window_.
            GTEST_SKIP() << "no video driver";
        }
        engine_->SetRenderBackend(window_->MakeRenderBackend(engine_->assets(), engine_->log()));

        engine::World& world = engine_->world();
        // These pointers are borrowed from objects in the engine's world and must not be used once
        // engine_ is reset.
        camera_ = &world.CreateObject("Main Camera").AddComponent<engine::Camera>();
        sprite_ = &world.CreateObject("Sprite").AddComponent<engine::SpriteRenderer>();
        sprite_->sprite = engine_->assets().Sprite("red.svg");
        sprite_->size = {2, 2};
        text_ = &world.CreateObject("Label").AddComponent<engine::TextMesh>();
        text_->text = "12";
        engine::GameObject& button = world.CreateObject("Button");
        image_ = &button.AddComponent<engine::UIImage>();
        image_->sprite = engine_->assets().Sprite("green.svg");
        button_ = &button.AddComponent<engine::UIButton>();
    }
    void TearDown() override {
        // The engine goes first, with the backend that the window made for it, and the folder
        // last, when no engine works on it.
        engine_.reset();
        window_.reset();
        fs::remove_all(dir_);
    }

    // Frames drawn over the next `count` frames of the loop.
    long DrawnOver(int count) {
        // The counter runs on from frame to frame, so the result is a difference: 0 after 120
        // turns means that none of them drew.
        const long before = engine_->renderer().drawnFrames();
        for (int i = 0; i < count; ++i) {
            engine_->Frame(window_->PollEvents(), 1.0f / 60);
        }
        return engine_->renderer().drawnFrames() - before;
    }

    fs::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::sdl::Window> window_;
    engine::Camera* camera_ = nullptr;
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::TextMesh* text_ = nullptr;
    engine::UIImage* image_ = nullptr;
    engine::UIButton* button_ = nullptr;
};

TEST_F(WindowLoopTest, AChangeIsDrawnInTheNextFrameAndAStillSceneIsNot) {
    EXPECT_EQ(DrawnOver(1), 1) << "the first frame";
    EXPECT_EQ(DrawnOver(120), 0) << "two still seconds";

    // The changes run in this order on one scene and add up. Each must alter the picture as the
    // entries before it left it: "sprite shown" needs the sprite hidden just before, and the new
    // tint can be seen because the button is already disabled.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"sprite moved",
         [&] {
             sprite_->transform().SetPosition({1, 0, 0});
         }},
        {"sprite turned", [&] { sprite_->transform().SetRotation(30); }},
        {"sprite's picture", [&] { sprite_->sprite = engine_->assets().Sprite("green.svg"); }},
        {"sprite's colour",
         [&] {
             sprite_->color = {1, 1, 1, 0.5f};
         }},
        {"sprite hidden", [&] { sprite_->gameObject().SetActive(false); }},
        {"sprite shown", [&] { sprite_->gameObject().SetActive(true); }},
        {"text", [&] { text_->text = "13"; }},
        {"text's colour",
         [&] {
             text_->color = {1, 0, 0, 1};
         }},
        {"a button's disabled tint", [&] { button_->interactable = false; }},
        {"the tint itself",
         [&] {
             button_->disabledTint = {0.2f, 0.2f, 0.2f, 1};
         }},
        {"camera size", [&] { camera_->orthographicSize = 4; }},
        {"camera position",
         [&] {
             camera_->transform().SetPosition({0.5f, 0, 0});
         }},
        {"camera colour",
         [&] {
             camera_->backgroundColor = {0, 0, 1, 1};
         }},
        {"the window uncovered",
         [] {
             // Nothing in the scene differs here. The event waits in SDL's queue until the next
             // PollEvents, and the frame must be drawn again although it equals the last one.
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             SDL_PushEvent(&e);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        // One frame shows the change and the next 30 draw nothing, so a change that kept on
        // redrawing would fail as surely as one that was missed.
        EXPECT_EQ(DrawnOver(1), 1);
        EXPECT_EQ(DrawnOver(30), 0);
    }
}

// The window's frame as a capture reads it: its unused byte taken for alpha (X11's 32-bit
// images of a depth-24 window). A coloured text left it 0 over its whole box, and so did the
// screen's colour, and the capture showed holes where the picture was right.
TEST_F(WindowLoopTest, EveryPixelOfTheFrameIsOpaqueWhereTextIsColoured) {
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "dummy") {
        GTEST_SKIP() << "the software renderer's frame is that of SDL's dummy video driver";
    }
    camera_->backgroundColor = {0.2f, 0.4f, 0.8f, 1};
    text_->characterSize = 2;
    // As bytes this is about 43, 28, 20, which passes the ink test in the check below. The
    // background, 51, 102, 204, fails it on green and blue, the red sprite on red and the green
    // button on green.
    text_->color = {0.17f, 0.11f, 0.08f, 1};
    const auto check = [&] {
        const SDL_Surface* frame = SDL_GetWindowSurface(&window_->handle());
        ASSERT_NE(frame, nullptr);
        const SDL_PixelFormat& f = *frame->format;
        if (f.BytesPerPixel != 4 || f.Amask != 0) {
            // This returns from the lambda alone; the loop below has to ask IsSkipped to stop the
            // test as well.
            GTEST_SKIP() << "the window's frame has no unused byte here";
        }
        // With masks 0xff0000, 0xff00 and 0xff this gives 0xff000000, the byte that a capture
        // would take for alpha.
        const Uint32 unused = ~(f.Rmask | f.Gmask | f.Bmask);
        long holes = 0, inked = 0;
        for (int y = 0; y < frame->h; ++y) {
            // The pitch counts bytes and may be more than four times the width, so the row is
            // found on a byte pointer before the cast.
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(frame->pixels) + std::ptrdiff_t(y) * frame->pitch);
            for (int x = 0; x < frame->w; ++x) {
                holes += (row[x] & unused) != unused;
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(row[x], frame->format, &r, &g, &b);
                inked += r < 60 && g < 40 && b < 30;
            }
        }
        EXPECT_EQ(holes, 0);
        EXPECT_GT(inked, 20) << "the text is drawn in its colour";
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        // The count is a running total: 0 after the first frame, which is drawn whole, and 1 once
        // the moved sprite has had its part drawn again.
        long partFrames;  // drawn so far only where they changed
    };
    for (const Step& step :
         {Step{"drawn whole", [] {}, 0}, Step{"a part drawn again",
                                              [&] {
                                                  sprite_->transform().SetPosition({0.2f, 0, 0});
                                              },
                                              1}}) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_EQ(DrawnOver(1), 1);
        const auto* backend = dynamic_cast<engine::sdl::SdlRenderBackend*>(&engine_->renderer());
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(backend->stats().partFrames, step.partFrames);
        check();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
    }
}

}  // namespace
