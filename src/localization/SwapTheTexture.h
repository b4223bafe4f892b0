#pragma once

#include "engine/Assets.h"
#include "engine/Component.h"

namespace localization {

// Gives this object's own copy of its material the English texture on a non-Russian device;
// other objects that share the material keep theirs.
class SwapTheTexture : public engine::Component {
public:
    engine::TextureRef texture;  // the English texture

    // Also when first shown: a panel opened during play must not show one frame of the
    // scene's own text before Start comes round.
    void Awake() override { Start(); }
    void Start() override;
};

}  // namespace localization
