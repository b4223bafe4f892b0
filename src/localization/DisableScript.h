#pragma once

#include "engine/Component.h"

namespace localization {

// Hides an English-only element on a Russian device.
class DisableScript : public engine::Component {
public:
    void Start() override;
};

}  // namespace localization
