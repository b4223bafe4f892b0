#pragma once

namespace classic {

// Each device level lasts this many points; level N (from 0) starts at N times it.
inline constexpr int kScoresPerLevel = 200;
// The next level's pictures are made this many points before it loads: in time to be ready,
// late enough not to hold their memory through the whole level.
inline constexpr int kPrepareNextLevelScores = 5;

}  // namespace classic
