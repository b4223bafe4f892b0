#pragma once

#include <optional>

namespace engine {
class Input;
}

namespace GameStats {

// The chute (0 LD, 1 LU, 2 RU, 3 RD) that this frame's keys turn the wolf to, from `current`:
// Q, A, P and L name the upper-left, lower-left, upper-right and lower-right chutes; an arrow
// changes one half of where the wolf faces and keeps the other (Left from RU turns to LU).
std::optional<int> ChuteFromKeys(const engine::Input& input, int current);

// The chute on the left or right side, upper or lower.
int ChuteAt(bool left, bool upper);

}  // namespace GameStats
