#pragma once

#include <string>

#include "engine/Component.h"

namespace localization {

// Writes the English text into the text mesh on a non-Russian device.
class SwapTheText : public engine::Component {
public:
    std::string text;  // the English text

    // Also when first shown: a panel opened during play must not show one frame of the
    // scene's own text before Start comes round.
    void Awake() override { Start(); }
    void Start() override;
};

}  // namespace localization
