/*
 * Connects a component to its world and, through it, to the engine's services. Enabling, routines
 * and delayed calls are forwarded to the World along with the component itself. Starting a routine
 * or an Invoke needs a world; stopping or cancelling without one does nothing.
 */
#include "engine/Component.h"

#include <cassert>

#include "engine/Services.h"
#include "engine/World.h"

namespace engine {

Services& Component::engine() const {
    Services* services = context();
    // The assert disappears under NDEBUG, so code that may run off a world uses context() and
    // checks for null.
    assert(services && "no engine");
    return *services;
}

Services* Component::context() const {
    World* own = world();
    return own ? own->services() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Set before the notification, so the world sees the new state.
    enabled_ = enabled;
    if (World* own = world()) {
        own->OnComponentEnabled(*this);
    }
}

// Routines and delayed calls belong to the object's world; a component off any world has none.
void Component::StartRoutine(Routine routine) {
    assert(world() && "StartRoutine on a component outside a world");
    world()->StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (World* own = world()) {
        own->StopRoutines(*this);
    }
}

void Component::Invoke(MessageName<void> method, float seconds) {
    assert(world() && "Invoke on a component outside a world");
    world()->Invoke(*this, method.name, seconds);
}

void Component::CancelInvoke(MessageName<void> method) {
    if (World* own = world()) {
        own->CancelInvoke(*this, method.name);
    }
}

void Component::CancelInvoke() {
    if (World* own = world()) {
        own->CancelInvoke(*this, "");
    }
}

}  // namespace engine
