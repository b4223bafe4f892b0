#pragma once

#include "engine/Component.h"

namespace localization {

// Fills the text mesh with the menu label keyed by this object's name; without a label the
// authored text stays.
class LocalizeCurrentButton : public engine::Component {
public:
    void Start() override;
};

}  // namespace localization
