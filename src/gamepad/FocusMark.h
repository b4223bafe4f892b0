#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace gamepad {

// Shows which button the pad's focus is on by tinting its picture, and gives the picture its
// own colour back when the focus moves on or the pad is put down.
class FocusMark {
public:
    void On(engine::GameObject* button);  // nullptr: no button marked

    // How the marked button looks: its colour pulled this far towards the mark's.
    static constexpr engine::Color kTint{1.0f, 0.85f, 0.2f, 1.0f};
    static constexpr float kStrength = 0.45f;

private:
    engine::Color* Picture(engine::GameObject& button) const;

    engine::ObjectRef marked_;
    engine::Color original_;
};

}  // namespace gamepad
