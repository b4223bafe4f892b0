#pragma once

#include <functional>
#include <string>

#include "engine/Input.h"
#include "replay/Player.h"
#include "replay/Replay.h"

namespace engine {
class Engine;
}

namespace app {

// A recorded run played again in a game of its own, checked as it goes: every frame stays in a
// level and the score never passes the recorded one, and at its end the score, misses and
// level must be the recording's. Shared by the --replay window and the watch inside the game.
class RunPlayback {
public:
    // Called with each recorded frame's input just before it runs.
    using FrameInput = std::function<void(engine::InputEvents&)>;

    RunPlayback(engine::Engine& engine, const replay::Replay& run);

    // Plays up to `frames` recorded frames; false once the run is over (ended or gone another
    // way than recorded).
    bool Advance(int frames, const FrameInput& each = {});
    bool over() const { return over_; }
    // Once over: whether it ended as recorded, and the one line that says how.
    bool asRecorded() const { return asRecorded_; }
    const std::string& verdict() const { return verdict_; }
    long frame() const { return player_.frame(); }
    const replay::Replay& run() const { return run_; }

private:
    void Finish();

    engine::Engine& engine_;
    const replay::Replay& run_;
    replay::Player player_;
    engine::InputEvents events_;
    bool ended_ = false;
    bool over_ = false;
    bool asRecorded_ = false;
    std::string diverged_;
    std::string verdict_;
};

// "score 120, misses 2, level 1"
std::string DescribeEnd(const replay::RunEnd& end);

}  // namespace app
