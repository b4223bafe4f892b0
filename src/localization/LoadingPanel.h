#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class UIText;
}

namespace localization {

// Writes the loading text in Russian for Russian, Belarusian and Ukrainian devices.
class LoadingPanel : public engine::Component {
public:
    engine::Ref<engine::UIText> loadingText;

    void Awake() override;
};

}  // namespace localization
