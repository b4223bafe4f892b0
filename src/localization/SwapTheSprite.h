#pragma once

#include "engine/Assets.h"
#include "engine/Component.h"

namespace localization {

// Shows the English picture on a non-Russian device; the scene holds the Russian one.
class SwapTheSprite : public engine::Component {
public:
    engine::SpriteRef sprite;  // the English picture

    // Also when first shown: a panel opened during play must not show one frame of the
    // scene's own text before Start comes round.
    void Awake() override { Start(); }
    void Start() override;
};

}  // namespace localization
