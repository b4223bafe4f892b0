#include "engine/WorldRegistry.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

struct Entry {
    World* world = nullptr;
    std::uint16_t generation = 0;
};

// Written only when a world is made or goes (at start-up and teardown, on the main thread).
// Slot 0 stays empty so that a zero key names no world.
std::array<Entry, kMaxWorlds + 1> worlds;

}  // namespace

WorldKey RegisterWorld(World& world) {
    for (std::size_t slot = 1; slot < worlds.size(); ++slot) {
        Entry& entry = worlds[slot];
        if (!entry.world) {
            entry.world = &world;
            // Never 0, so a live world's key is never the null key.
            entry.generation = std::uint16_t(entry.generation + 1 == 0 ? 1 : entry.generation + 1);
            return {std::uint16_t(slot), entry.generation};
        }
    }
    // A leak of worlds: nothing sensible can run on.
    std::fprintf(stderr, "eggchute: more than %d worlds at once\n", kMaxWorlds);
    std::abort();
}

void ReleaseWorld(WorldKey key) {
    if (FindWorld(key)) {
        worlds[key.slot].world = nullptr;
    }
}

World* FindWorld(WorldKey key) {
    if (key.slot == 0 || key.slot >= worlds.size()) {
        return nullptr;
    }
    const Entry& entry = worlds[key.slot];
    return entry.generation == key.generation ? entry.world : nullptr;
}

}  // namespace engine
