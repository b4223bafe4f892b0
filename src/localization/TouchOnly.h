#pragma once

#include "engine/Component.h"

namespace localization {

// Hides its object where the game has a keyboard: the touch form of a text whose keyboard form
// (KeyboardOnly) names the keys.
class TouchOnly : public engine::Component {
public:
    void Awake() override;
};

}  // namespace localization
