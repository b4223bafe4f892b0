#pragma once

#include <memory>

#include "engine/Input.h"
#include "engine/RenderBackend.h"

namespace engine {
class Log;
}

namespace app {

struct Options;

// The desktop window as the frame loop needs it: a renderer that draws into it, and the
// platform's events turned into one frame's input.
class GameWindow {
public:
    virtual ~GameWindow() = default;
    // The renderer of the window, handed to the engine once.
    virtual std::unique_ptr<engine::RenderBackend> TakeRenderBackend() = 0;
    // Events since the last call; held state carries over between calls.
    virtual void PollEvents(engine::InputEvents& events) = 0;
    // True when Present waits for the display's refresh.
    virtual bool vsync() const = 0;
    // Seconds between display refreshes (1/60 when unknown).
    virtual double refreshInterval() const = 0;
    // Something uncovered or resized the window: the next frame must be drawn.
    virtual bool needsRedraw() = 0;
};

// Opens the game window, or returns nullptr after saying why on the log.
std::unique_ptr<GameWindow> OpenGameWindow(const Options& options, engine::Log& log);

}  // namespace app
