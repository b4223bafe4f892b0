#pragma once

#include <string>

#include "engine/Component.h"

namespace localization {

// Writes the English text into the text mesh on a non-Russian device.
class SwapTheText : public engine::Component {
public:
    std::string text;  // the English text

    void Start() override;
};

}  // namespace localization
