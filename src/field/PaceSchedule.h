#pragma once

#include <optional>
#include <string_view>

namespace field {

// One row of the pace schedule: at exactly `score` the launch gap becomes `delay` (seconds of
// game time), the speed `speed` when given, and the run moves to `scene` when one is named.
struct PaceRow {
    int score = 0;
    float delay = 0;
    std::optional<float> speed;
    std::string_view scene;
    bool ending = false;  // score 1000: the ending movie instead of a pace change
};

// The row that applies at this score (every score from 0 to 4 shares the first row); none when
// the score is not on the schedule.
const PaceRow* FindPaceRow(int score);
// The first row after this score that moves to another scene; none when no scene follows.
const PaceRow* NextSceneRowAfter(int score);

}  // namespace field
