#pragma once

#include <cstddef>

#include "engine/Input.h"
#include "replay/Replay.h"

namespace replay {

// Hands out a replay's frames in order: each frame's input and length as the run had them.
class Player {
public:
    explicit Player(const Replay& replay) : replay_(replay) {}
    // False once every frame has been handed out.
    bool Next(engine::InputEvents& events, float& realDelta);
    long frame() const { return frame_; }

private:
    const Replay& replay_;
    std::size_t next_ = 0;
    long frame_ = 0;
    engine::InputEvents held_;
    float delta_ = kFrameSeconds;
};

}  // namespace replay
