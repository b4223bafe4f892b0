#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace shell {

// The menu's way into the classic mode: a new classic run on the device's first level.
class ClassicEntry : public engine::Component {
public:
    engine::ObjectRef loadingScreen;

    void OnPointerDown() override;
};

}  // namespace shell
