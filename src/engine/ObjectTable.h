#pragma once
// The slots behind ObjectRef: index + generation, reused through a free list. A released slot
// bumps its generation, so every handle to the old object reads as empty.

#include <cstdint>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class ObjectTable {
public:
    ObjectTable();
    ObjectId Add(GameObject& object);
    void Release(ObjectId id);
    GameObject* Get(ObjectId id) const {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    std::size_t liveCount() const { return slots_.size() - 1 - free_.size(); }

private:
    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;  // slot 0 is never used: {0, 0} is the null id
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
