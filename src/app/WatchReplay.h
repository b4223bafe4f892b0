#pragma once

#include <filesystem>

#include "replay/Replay.h"

namespace engine {
struct EngineConfig;
}

namespace app {

struct Options;

// --replay: plays a recorded run in a window, from a fresh game whose store is in memory (the
// player's own progress is neither read nor written), at `Options::replaySpeed` frames a frame;
// the Right key steps the speed through x1, x2, x4, Escape or closing the window stops. Ends
// with one line on standard output: the run came out as recorded (0), or where it did not and
// that it stopped there (1).
int WatchReplay(const Options& options, const replay::Replay& run,
                const std::filesystem::path& assets);

}  // namespace app
