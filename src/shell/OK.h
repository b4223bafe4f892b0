#pragma once

#include "engine/Component.h"

namespace shell {

// The button of a start panel (its parent): the panel holds the game from set-up until a press
// is released on the button, or Escape goes up; then the game runs at speed 1 and the panel
// goes.
class OK : public engine::Component {
public:
    bool isPressed = false;  // a press began here and has not left

    void Awake() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerExit() override;

private:
    void Confirm();
};

}  // namespace shell
