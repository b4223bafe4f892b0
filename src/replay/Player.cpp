/*
 * Expands sparse entries into frames: edges clear on each call, and an entry due on this frame
 * replaces the held input and length.
 */
#include "replay/Player.h"

namespace replay {

bool Player::Next(engine::InputEvents& events, float& realDelta) {
    if (frame_ >= replay_.frames) {
        return false;
    }
    held_.ClearEdges();
    if (next_ < replay_.inputs.size() && replay_.inputs[next_].frame == frame_) {
        held_ = replay_.inputs[next_].events;
        delta_ = replay_.inputs[next_].realDelta;
        ++next_;
    }
    events = held_;
    realDelta = delta_;
    ++frame_;
    return true;
}

}  // namespace replay
