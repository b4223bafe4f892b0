#include "engine/Component.h"

#include "engine/Engine.h"

namespace engine {

Engine& Component::engine() {
    return Engine::Get();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (owner_ && Engine::exists()) {
        Engine::Get().world().OnComponentEnabled(*this);
    }
}

void Component::StartRoutine(Routine routine) {
    Engine::Get().world().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    Engine::Get().world().StopRoutines(*this);
}

void Component::Invoke(std::string_view method, float seconds) {
    Engine::Get().world().Invoke(*this, method, seconds);
}

void Component::CancelInvoke(std::string_view method) {
    Engine::Get().world().CancelInvoke(*this, method);
}

void Component::CancelInvoke() {
    Engine::Get().world().CancelInvoke(*this, "");
}

}  // namespace engine
