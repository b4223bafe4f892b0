#pragma once

#include <span>

namespace bot {

// What the autoplayer knows of one rolling item, in frames counted from the one about to run
// (0). A wanted item is caught if the wolf faces its chute in any frame of [first, last]; a
// hazard hurts if the wolf faces its chute in any frame of [first, last].
enum class ItemKind { Egg, Heart, Glue, Hazard };

struct PlannedItem {
    int chute = 0;  // 0..3: LD, LU, RU, RD
    ItemKind kind = ItemKind::Egg;
    int first = 0;
    int last = 0;
};

inline constexpr int kChuteCount = 4;
inline constexpr int kNoChute = -1;

// The chute to face in frame 0, given the one faced now (kNoChute for none): the wanted item
// in reach with the earliest deadline (eggs before hearts before glue at the same deadline),
// else the next one to come, never a chute a hazard is judged on in frame 0. Keeps `current`
// when nothing asks for a turn; kNoChute when no chute is safe.
int ChooseChute(std::span<const PlannedItem> items, int current);

// Frames from now until a roll at `playTime` reaches `clipTime`, advancing `perFrame` game
// seconds a frame: the first frame whose play time is at least `clipTime` (0 when it already
// is).
int FramesUntil(float playTime, float clipTime, float perFrame);

}  // namespace bot
