#pragma once

#include "engine/Component.h"

namespace localization {

// Hides its object where the game is played without a keyboard (phones, touch-only browsers),
// so a line about keys shows only where there are keys to press.
class KeyboardOnly : public engine::Component {
public:
    void Awake() override;
};

}  // namespace localization
