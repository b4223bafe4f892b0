#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"

namespace classic {

// The heart: caught, it takes one miss back and saves the device run; let fall, it breaks.
class HealthBonusEgg : public engine::Component {
public:
    engine::ObjectRef brokenEgg;          // child 1
    engine::ObjectRef egg;                // child 0
    engine::Ref<engine::Animation> anim;  // the roll-down
    bool f = false;                       // the fall has been handled

    // Also run on each reuse from the launcher's pool (the "Awake" message).
    void Awake() override;
    void Update() override;
    void OnContactBegin(engine::GameObject& other) override;
    void KillMe();
};

}  // namespace classic
