#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace classic {

// The device's step beep: beside ChuteRoll on a rolling item, it plays "Tick" each time the
// roll moves the item on by a step while its whole form shows. The sound switch silences it
// with every other effect.
class StepTick : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

private:
    bool placed_ = false;  // the position below is this launch's
    engine::Vec3 last_{};
};

}  // namespace classic
