#pragma once

#include "engine/Assets.h"
#include "engine/Component.h"

namespace localization {

// On a non-Russian device, swaps a Russian sound for its English recording, or silences it
// when it has none.
class DiasableReverse : public engine::Component {
public:
    engine::AudioClipRef englishClip;

    void Awake() override;
};

}  // namespace localization
