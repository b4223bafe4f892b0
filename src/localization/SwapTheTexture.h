#pragma once

#include "engine/Assets.h"
#include "engine/Component.h"

namespace localization {

// Gives this object's own copy of its material the English texture on a non-Russian device;
// other objects that share the material keep theirs.
class SwapTheTexture : public engine::Component {
public:
    engine::TextureRef texture;  // the English texture

    void Start() override;
};

}  // namespace localization
