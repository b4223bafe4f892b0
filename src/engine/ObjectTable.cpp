/*
 * Hands out ids from an array of slots: Add takes the most recently released slot or appends one,
 * and Release empties a slot and changes its generation so that old ids stop matching.
 */
#include "engine/ObjectTable.h"

namespace engine {

ObjectTable::ObjectTable() {
    slots_.reserve(1024);
    free_.reserve(1024);
    // Occupies index 0, so the first Add returns {1, 1}.
    slots_.emplace_back();
}

ObjectId ObjectTable::Add(GameObject& object) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.push_back({nullptr, 1});
    }
    slots_[index].object = &object;
    return {index, slots_[index].generation};
}

void ObjectTable::Release(ObjectId id) {
    // A repeated Release fails the generation test, so the slot does not enter free_ twice.
    if (id.index == 0 || id.index >= slots_.size() ||
        slots_[id.index].generation != id.generation) {
        return;
    }
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Generation 0 never names a live object, so a wrapped counter cannot revive old handles.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    free_.push_back(id.index);
}

}  // namespace engine
