#pragma once

#include "engine/Component.h"

namespace localization {

// Fills the text mesh with the menu label keyed by this object's name; without a label the
// authored text stays.
class LocalizeCurrentButton : public engine::Component {
public:
    // Also when first shown: a panel opened during play must not show one frame of the
    // scene's own text before Start comes round.
    void Awake() override { Start(); }
    void Start() override;
};

}  // namespace localization
