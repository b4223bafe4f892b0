#pragma once

#include <filesystem>
#include <string>

#include "app/RunPlayback.h"
#include "replay/Replay.h"

namespace engine {
class Engine;
struct EngineConfig;
namespace sdl {
class Window;
}
}  // namespace engine

namespace app {

struct Options;

// A replay shown in a window, one shown frame at a time, so that the host's loop (a blocking
// one on the desktop, the page's animation frames in the browser) can drive it.
class ReplayWatch {
public:
    ReplayWatch(engine::Engine& engine, engine::sdl::Window& window, const replay::Replay& run,
                int speed);

    // One shown frame of `speed` replayed ones; false once the run has ended, gone another way
    // than recorded, or the viewer stopped it. Then verdict() and exitCode() say how.
    bool Step();
    const std::string& verdict() const { return verdict_; }
    int exitCode() const { return exitCode_; }

private:
    engine::sdl::Window& window_;
    RunPlayback playback_;
    int speed_;
    std::string verdict_;
    int exitCode_ = 0;
};

// x1, x2, x4 and round again.
int NextWatchSpeed(int speed);

// --replay: plays a recorded run in a window, from a fresh game whose store is in memory (the
// player's own progress is neither read nor written), at `Options::replaySpeed` frames a frame;
// the Right key steps the speed through x1, x2, x4, Escape or closing the window stops. Ends
// with one line (on standard output, or to the page): the run came out as recorded (0), or
// where it did not and that it stopped there (1).
int WatchReplay(const Options& options, const replay::Replay& run,
                const std::filesystem::path& assets);

}  // namespace app
