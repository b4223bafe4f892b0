#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"

namespace classic {

// The glue jar: caught above speed 1, it slows the game by 0.55 for 7.5 s of real time and
// gives the speed back; let fall, it breaks.
class ClueBonusEgg : public engine::Component {
public:
    engine::ObjectRef brokenEgg;          // child 1
    engine::ObjectRef egg;                // child 0
    engine::Ref<engine::Animation> anim;  // the roll-down

    // Also run on each reuse from the launcher's pool (the "Awake" message).
    void Awake() override;
    void Update() override;
    void OnContactBegin(engine::GameObject& other) override;
    void KillMe();
    void TimeScaleDown();
    void TimeScaleUp();

private:
    bool slowed_ = false;  // this catch's TimeScaleDown lowered the speed
};

}  // namespace classic
