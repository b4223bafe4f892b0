#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace shell {

// The global sound switch: the listener volume follows the saved "Volume" (1 on, 0 off), and
// each press flips it.
class SoundButton : public engine::Component {
public:
    engine::ObjectRef soundSwitcherOn;  // the mark shown while sound is on

    void Awake() override;
    void OnPointerDown() override;
};

}  // namespace shell
