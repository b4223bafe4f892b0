#pragma once
// The worlds alive in the process, by a small key that references carry: a reference kept past
// its world's end (a static one, across engines in a test run) then finds no world instead of
// freed memory, and never an object of a later world that reuses the slot.

#include <cstdint>

namespace engine {

class World;

// Slot + generation; {0, 0} names no world.
struct WorldKey {
    std::uint16_t slot = 0;
    std::uint16_t generation = 0;
    friend bool operator==(WorldKey, WorldKey) = default;
};

// At most this many worlds at once (the engine makes one; tests a few beside it).
inline constexpr int kMaxWorlds = 64;

WorldKey RegisterWorld(World& world);
void ReleaseWorld(WorldKey key);
World* FindWorld(WorldKey key);  // nullptr once the world is gone

}  // namespace engine
