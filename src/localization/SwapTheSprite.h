#pragma once

#include "engine/Assets.h"
#include "engine/Component.h"

namespace localization {

// Shows the English picture on a non-Russian device; the scene holds the Russian one.
class SwapTheSprite : public engine::Component {
public:
    engine::SpriteRef sprite;  // the English picture

    void Start() override;
};

}  // namespace localization
