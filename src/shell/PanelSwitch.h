#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace shell {

// A menu button that shows or hides a panel when pressed (the coin message, the
// cross-promotion panel, their close buttons, the loading screen under a Yes).
class PanelSwitch : public engine::Component {
public:
    engine::ObjectRef panel;
    bool show = true;
    bool clickSound = true;  // play "Button" first

    void OnPointerDown() override;
};

}  // namespace shell
