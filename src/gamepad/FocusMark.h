#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace gamepad {

// Shows which button the pad's focus is on: a little larger and tinted. The button gets its
// own size and colour back when the focus moves on or the pointer is used again.
class FocusMark {
public:
    void On(engine::GameObject* button);  // nullptr: no button marked

    // How the marked button looks: its colour pulled this far towards the mark's.
    static constexpr engine::Color kTint{1.0f, 0.85f, 0.2f, 1.0f};
    static constexpr float kStrength = 0.45f;
    static constexpr float kGrow = 1.1f;

private:
    engine::Color* Picture(engine::GameObject& button) const;

    engine::ObjectRef marked_;
    engine::Color originalColour_;
    engine::Vec3 originalScale_;
};

}  // namespace gamepad
