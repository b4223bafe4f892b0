#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/RenderBackend.h"
#include "engine/sdl/Gamepads.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {
class Log;
}

namespace engine::sdl {

struct WindowOptions {
    int width = 1280;  // window size before any resize
    int height = 720;
    std::optional<int> x, y;  // screen position; centred when not given
    std::string title = "eggchute";
    bool fullscreen = false;
    // Exactly width x height drawable pixels, never resized: a replay's pointer positions are
    // its recording screen's pixels. In a page the canvas is then shown scaled, not refitted.
    bool fixedSize = false;
};

// Where a window sits on the desktop, in screen coordinates (not drawable pixels); no position
// while the system has placed it and it has never been seen out of full screen.
struct WindowGeometry {
    std::optional<int> x, y;
    int width = 0, height = 0;
};

// The game's window and its platform events. Typical loop (the engine exists first, since the
// backend needs its assets):
//
//   auto window = engine::sdl::Window::Open(engine.log());
//   engine.SetRenderBackend(window->MakeRenderBackend(engine.assets(), engine.log()));
//   float dt = 1.0f / 60;
//   for (;;) {
//       const engine::InputEvents& events = window->PollEvents();
//       engine.Frame(events, dt);  // draws and presents only a frame that differs
//       if (events.quitRequested || engine.platform().quitRequested()) break;
//       dt = window->EndFrame();
//   }
//
// Mouse and touch are one pointer in drawable pixels with a top-left origin (the first finger
// down leads until it lifts). Escape and the Android Back key are Key::Escape; Return (and the
// keypad Enter), Space, the arrows, Q, A, P, L and F11 are reported; F11 also toggles full
// screen. Game controllers, also plugged in while the game runs, report the pad buttons.
// Focus changes (also the app going to the background) arrive as focusChange, and a focus loss
// releases what was held. A window uncovered or restored is `exposed`, so its picture is drawn
// again. Closing the window is quitRequested.
class Window {
public:
    // nullptr (after a log line) when no window can be opened.
    static std::unique_ptr<Window> Open(Log& log, const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The renderer for this window (accelerated with vsync, else software), for
    // Engine::SetRenderBackend. It keeps the window alive as long as it lives.
    // With `rasterFolder`, the backend keeps SVG rasters there between runs. The backends made
    // in turn (the game's, a watched run's) share the window's one SDL renderer, made with the
    // first: in a page, deleting its WebGL context also drops the canvas's mouse and touch
    // listeners, and a renderer made again would draw but never hear a tap.
    std::unique_ptr<RenderBackend> MakeRenderBackend(
        Assets& assets, Log& log, const std::filesystem::path& rasterFolder = {});

    // Turns the events since the last call into one frame's input; the reference stays valid
    // until the next call.
    const InputEvents& PollEvents();

    // Ends a frame: holds the pace at most kMaxFramesPerSecond when presenting does not wait
    // for the display (and at a slow idle pace while minimised), so the game never spins.
    // A still screen passes how long it may sleep: the next frame then waits that long after
    // the last one (at least the pace's frame) unless an event comes first, which starts the
    // next frame at once (not with a game controller attached, which SDL polls). Returns the
    // real seconds since the previous call: the next frame's delta.
    float EndFrame(double stillSeconds = 0);

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    // The window's place and size when last not full screen: what to open with next time.
    WindowGeometry windowedGeometry() const { return windowed_; }
    int width() const;  // drawable pixels
    int height() const;
    SDL_Window& handle() { return *window_; }
    const Gamepads& gamepads() const { return pads_; }
    Gamepads& gamepads() { return pads_; }

    static constexpr int kMaxFramesPerSecond = 60;
    static constexpr int kMinimisedFramesPerSecond = 10;

private:
    Window(SharedWindow window, Log& log);
    Vec2 ToPixels(float windowX, float windowY) const;
    void OnKey(SDL_Keycode key, bool down, bool repeat);
    void OnFocusLost();
    void PointerDown(Vec2 p);
    void PointerUp(Vec2 p);
    void PointerMove(Vec2 p);
    void NoteWindowedGeometry();

    SharedWindow window_;
    SharedRenderer renderer_;  // from the first MakeRenderBackend on
    Log& log_;
    Gamepads pads_;
    InputEvents events_;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    Uint64 lastFrame_ = 0;
    WindowGeometry windowed_;
};

}  // namespace engine::sdl
