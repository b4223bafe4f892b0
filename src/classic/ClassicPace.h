#pragma once

#include <optional>

namespace classic {

// What the launcher's pace schedule does at one score (the first matching row).
struct PaceRow {
    std::optional<float> delay;  // least game seconds between launches; unset = unchanged
    std::optional<float> speed;  // time scale and Stats.gameSpeed
    // The speed applies, and the fade to the next level starts, only while the loaded build
    // index is at most this; -1 = the speed applies everywhere and no level change.
    int levelChangeUpToIndex = -1;
    bool ending = false;             // score 1000: the end of the game
    bool forceTimeScaleOne = false;  // the test variant's opening rows
};

enum class PaceVariant { Game, Test };

// The row for `score`, or nullopt when no row matches (nothing changes).
std::optional<PaceRow> PaceRowFor(int score, PaceVariant variant);

}  // namespace classic
