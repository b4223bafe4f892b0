#pragma once

#include "engine/Component.h"

namespace localization {

// Silences a Russian-only sound on a non-Russian device.
class DiasableReverse : public engine::Component {
public:
    void Awake() override;
};

}  // namespace localization
