#pragma once

namespace engine {
class Engine;
namespace sdl {
class Window;
}
}  // namespace engine

namespace app {

struct GameHooks;
struct Options;

// One frame of the game in a window: input (the pad's and the autoplayer's on top of the
// platform's), then the engine's frame, which draws only a picture that differs from the last.
// The loop around it is the host's (WindowHost.h).
class WindowFrames {
public:
    WindowFrames(engine::Engine& engine, engine::sdl::Window& window, const GameHooks& hooks,
                 const Options& options);

    // Runs one frame `realDelta` seconds after the last; false once the game asks to stop.
    bool Step(float realDelta);
    bool presented() const { return presented_; }  // whether the last step drew a frame

    engine::Engine& engine() { return engine_; }
    engine::sdl::Window& window() { return window_; }
    const GameHooks& hooks() const { return hooks_; }

private:
    engine::Engine& engine_;
    engine::sdl::Window& window_;
    const GameHooks& hooks_;
    const bool bot_;
    const bool exitAfterFirstFrame_;
    bool presented_ = false;
    long frames_ = 0, drawnAtReport_ = 0;  // for the verbose log: how often a still screen is drawn
};

}  // namespace app
