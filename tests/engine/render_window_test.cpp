/*
 * Feeds made-up SDL events to the window and checks what each PollEvents call reports, then checks
 * the backends that the window makes. One poll stands for one frame: presses, releases, focus
 * changes, resizes and quit requests show in a single poll, while held keys and the held pointer
 * last until a release. The later tests draw with those backends, alone or inside an engine, and
 * compare sizes, drawn frame counts and the camera's fit. Events wait in SDL's own queue, so the
 * order of pushes and polls within a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "engine/sdl/Window.h"
#include "support/SceneFiles.h"
#include "support/TempFolder.h"

namespace {

using engine::InputEvents;
using engine::Key;

// The window on SDL's dummy video driver, fed with synthetic platform events.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = engine::sdl::Window::Open(log_);
        if (!window_) {
            GTEST_SKIP() << "no video driver";
        }
        window_->PollEvents();  // what the window itself reported on opening
    }

    // SDL copies the event into its queue, so passing the address of the parameter is enough.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // The last argument is the mouse's id: 0 stands for an ordinary mouse, SDL_TOUCH_MOUSEID for
    // events that SDL derives from a touch.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // The keycode is filled in and the scancode stays 0, so these tests cover a mapping by
    // keycode.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    // Finger positions are fractions of the window from 0 to 1, unlike the pixels of a mouse
    // event.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
    static bool Down(const InputEvents& e, Key k) { return e.keyDown[std::size_t(k)]; }
    static bool Up(const InputEvents& e, Key k) { return e.keyUp[std::size_t(k)]; }
    static bool Held(const InputEvents& e, Key k) { return e.keyHeld[std::size_t(k)]; }

    // Declared before window_ and so destroyed after it, as the window is opened with this log.
    engine::Log log_;
    std::unique_ptr<engine::sdl::Window> window_;
};

TEST_F(WindowTest, MouseAndTouchAreOnePointer) {
    Push(Button(SDL_MOUSEBUTTONDOWN, 100, 50));
    InputEvents e = window_->PollEvents();
    EXPECT_TRUE(e.pointerDown);
    EXPECT_TRUE(e.pointerHeld);
    EXPECT_EQ(e.pointer, (engine::Vec2{100, 50}));
    e = window_->PollEvents();
    EXPECT_FALSE(e.pointerDown) << "edges last one frame";
    EXPECT_TRUE(e.pointerHeld);
    Push(Button(SDL_MOUSEBUTTONUP, 120, 60));
    e = window_->PollEvents();
    EXPECT_TRUE(e.pointerUp);
    EXPECT_FALSE(e.pointerHeld);

    // A touch and the mouse events SDL makes up from it count once.
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // Were this event counted, the pointer would end at 1, 1 and not at the finger's place.
    Push(Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger does not lead
    e = window_->PollEvents();
    EXPECT_TRUE(e.pointerDown);
    // The window is 1280 by 720, so 0.5 and 0.25 become 640 and 180. The second finger's 0.9, 0.9
    // must leave no trace.
    EXPECT_EQ(e.pointer, (engine::Vec2{640, 180}));
    // Lifting the finger that does not lead neither releases the pointer nor moves it; finger 7
    // still holds it.
    Push(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    e = window_->PollEvents();
    EXPECT_FALSE(e.pointerUp);
    EXPECT_TRUE(e.pointerHeld);
    // The release carries a position of its own: 0.25 of 1280 is 320 and 0.5 of 720 is 360.
    Push(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    e = window_->PollEvents();
    EXPECT_TRUE(e.pointerUp);
    EXPECT_EQ(e.pointer, (engine::Vec2{320, 360}));
}

TEST_F(WindowTest, KeysMapToTheGamesKeys) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // Two pairs of keycodes share one game key: Escape with the back key, and Return with the
    // keypad's Enter. The loop releases each key before the next case, so the second of a pair
    // starts from a key that is up.
    const Case cases[] = {{SDLK_ESCAPE, Key::Escape},
                          {SDLK_AC_BACK, Key::Escape},
                          {SDLK_RETURN, Key::Return},
                          {SDLK_KP_ENTER, Key::Return},
                          {SDLK_SPACE, Key::Space},
                          {SDLK_LEFT, Key::Left},
                          {SDLK_DOWN, Key::Down},
                          {SDLK_q, Key::Q},
                          {SDLK_l, Key::L}};
    for (const Case& c : cases) {
        Push(KeyEvent(SDL_KEYDOWN, c.sdl));
        InputEvents e = window_->PollEvents();
        EXPECT_TRUE(Down(e, c.key)) << SDL_GetKeyName(c.sdl);
        EXPECT_TRUE(Held(e, c.key)) << SDL_GetKeyName(c.sdl);
        Push(KeyEvent(SDL_KEYDOWN, c.sdl, true));
        e = window_->PollEvents();
        EXPECT_FALSE(Down(e, c.key)) << "a repeat is no new press";
        Push(KeyEvent(SDL_KEYUP, c.sdl));
        e = window_->PollEvents();
        EXPECT_TRUE(Up(e, c.key)) << SDL_GetKeyName(c.sdl);
        EXPECT_FALSE(Held(e, c.key)) << SDL_GetKeyName(c.sdl);
    }
    Push(KeyEvent(SDL_KEYDOWN, SDLK_z));
    const InputEvents e = window_->PollEvents();
    // Looks at the whole array, since an unmapped key must not turn up as some other key either.
    for (std::size_t k = 0; k < std::size_t(Key::Count); ++k) {
        EXPECT_FALSE(e.keyDown[k]) << "unmapped keys are ignored";
    }
}

TEST_F(WindowTest, FocusLossReleasesWhatWasHeldAndCloseAsksToQuit) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Push(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
    window_->PollEvents();
    // No key-up or button-up is pushed. The poll has to make both releases itself, because a
    // window without focus may never be told of the real ones.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    InputEvents e = window_->PollEvents();
    // The change is signed: -1 for focus lost, 1 for focus gained and 0 in a poll without either.
    EXPECT_EQ(e.focusChange, -1);
    EXPECT_TRUE(Up(e, Key::Space));
    EXPECT_FALSE(Held(e, Key::Space));
    EXPECT_TRUE(e.pointerUp);
    EXPECT_FALSE(e.quitRequested);
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    e = window_->PollEvents();
    EXPECT_EQ(e.focusChange, 1);
    EXPECT_TRUE(e.resized);
    e = window_->PollEvents();
    EXPECT_EQ(e.focusChange, 0);
    EXPECT_FALSE(e.resized);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(window_->PollEvents().quitRequested);
}

// A page cannot close: it goes back to the menu after a close and runs on. A close that stayed
// in every later poll sent it back to the menu in every frame.
TEST_F(WindowTest, ACloseAsksToQuitInItsOwnFrameOnly) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Sent along with the close so that one poll has to report both, and the next one neither.
    Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    InputEvents e = window_->PollEvents();
    EXPECT_TRUE(e.quitRequested);
    EXPECT_TRUE(e.exposed);
    e = window_->PollEvents();
    EXPECT_FALSE(e.quitRequested);
    EXPECT_FALSE(e.exposed);
}

TEST_F(WindowTest, BackendDrawsIntoTheWindowAtItsSize) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("window_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block ends the backend and the assets before the folder is removed.
        engine::Assets assets(dir);
        std::unique_ptr<engine::RenderBackend> backend = window_->MakeRenderBackend(assets, log_);
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(backend->width(), 1280);
        EXPECT_EQ(backend->height(), 720);
        backend->Resize(800, 450);
        EXPECT_EQ(backend->width(), 800);
        EXPECT_EQ(backend->height(), 450);
        // A bare world, without engine, camera or objects: Render has to cope with a scene that
        // holds nothing.
        engine::World world;
        backend->Render(world);
        EXPECT_TRUE(backend->SavePng(dir / "frame.png"));
        backend->Present();
        // From here on window_ is null and the backend alone keeps the window alive. The log
        // outlives both, being a member of the fixture.
        window_.reset();  // the backend keeps the window it draws into
        backend->Render(world);
        backend->Present();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "frame.png"));
    std::filesystem::remove_all(dir);
}

// The game gives its backend up for a watched run's and takes a new one back: the SDL renderer
// (in a page, the WebGL context that the canvas's tap listeners go with) is never made again,
// and each backend in turn draws.
TEST_F(WindowTest, BackendsMadeInTurnDrawWithTheWindowsOneRenderer) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("window_turns_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        engine::Assets assets(dir);
        engine::World world;
        SDL_Renderer* first = nullptr;
        for (const char* turn : {"game", "watch", "game again"}) {
            SCOPED_TRACE(turn);
            // Each backend is destroyed at the end of its turn, so the next one is made when no
            // other is left.
            std::unique_ptr<engine::RenderBackend> backend =
                window_->MakeRenderBackend(assets, log_);
            ASSERT_NE(backend, nullptr);
            SDL_Renderer* now = SDL_GetRenderer(&window_->handle());
            ASSERT_NE(now, nullptr);
            if (!first) {
                first = now;
            }
            EXPECT_EQ(now, first);
            // Read before drawing, so the check holds whatever number a new backend's counter
            // starts from.
            const long drawn = backend->drawnFrames();
            backend->Render(world);
            backend->Present();
            EXPECT_EQ(backend->drawnFrames(), drawn + 1);
        }
        EXPECT_EQ(SDL_GetRenderer(&window_->handle()), first);  // no backend now, still there
    }
    std::filesystem::remove_all(dir);
}

// A window made taller than wide (a phone turned upright): the platform says so and the next
// frame shows the whole 16:9 width again.
TEST_F(WindowTest, AResizedWindowRefitsTheCameraInTheNextFrame) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("window_fit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        engine::EngineConfig config;
        config.assets = dir;
        engine::Engine engine(config, engine::EngineBackends{});
        engine.SetRenderBackend(window_->MakeRenderBackend(engine.assets(), engine.log()));
        engine::Camera& camera =
            engine.world().CreateObject("Main Camera").AddComponent<engine::Camera>();
        // The argument is half the height seen at 16:9. The window still has that shape, so the
        // size stays 5.4 and half the width is 5.4 * 16 / 9 = 9.6.
        camera.FitView(5.4f);
        EXPECT_FLOAT_EQ(camera.orthographicSize, 5.4f);
        // Resizing through the backend changes the real window, and the event this causes is what
        // the poll below picks up.
        engine.renderer().Resize(720, 1280);
        const InputEvents events = window_->PollEvents();
        EXPECT_TRUE(events.resized);
        engine.Frame(events, 1.0f / 60);
        EXPECT_EQ(engine.screenWidth(), 720);
        // At 720 by 1280 the aspect is 0.5625, and 9.6 / 0.5625 gives about 17.07. The half width
        // of 9.6 is kept and the height grows.
        EXPECT_NEAR(camera.orthographicSize, 5.4f * (16.0f / 9.0f) / (720.0f / 1280.0f), 1e-3f);
        // The world's x of 9.6 lands on the right edge: 360 for the middle plus 9.6 * 37.5 pixels.
        // Without the refit it would lie far outside.
        EXPECT_NEAR(camera.WorldToScreenPoint({9.6f, 0}).x, 720.0f, 0.01f);
    }
    std::filesystem::remove_all(dir);
}

// A start passing straight through its first scene (the policy, once accepted) shows none of
// it: the next scene's frame is the first picture, so no frame of the scene left flashes by.
TEST_F(WindowTest, AFirstSceneLeftInItsFirstFrameIsNotShown) {
    // Declared before the engine, so the folder is still there while the engine is destroyed.
    support::TempFolder folder;
    engine::EngineConfig config;
    config.assets = folder.path();
    engine::Engine engine(config, engine::EngineBackends{});
    engine.SetRenderBackend(window_->MakeRenderBackend(engine.assets(), engine.log()));
    ASSERT_TRUE(support::LoadMainScenes(
        engine, {{"Passed", nlohmann::json::array()}, {"Next", nlohmann::json::array()}}));
    // Asked for before any frame has run, so "Passed" is left without having been drawn. The first
    // Frame draws nothing and the second draws "Next", which brings the count to 1.
    engine.world().LoadScene("Next");
    engine.Frame({}, 1.0f / 60);
    EXPECT_EQ(engine.renderer().drawnFrames(), 0);
    engine.Frame({}, 1.0f / 60);
    EXPECT_EQ(engine.renderer().drawnFrames(), 1);
}

}  // namespace
