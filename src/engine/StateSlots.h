#pragma once
// The game's own state, one of each kind per engine: the engine knows no game type, so each kind
// is a slot keyed by its type, made on first use and released with the engine. Two engines in
// one process keep two separate sets.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class StateSlots {
public:
    // The one T of this engine; T is default-constructible.
    template <class T>
    T& Get() {
        std::shared_ptr<void>& slot = slots_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

private:
    // shared_ptr<void> keeps each kind's own destructor.
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace engine
