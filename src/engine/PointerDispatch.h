#pragma once
// Step 5 of the frame: presses, releases and leaving on colliders, and presses of interface
// buttons.

#include "engine/Handle.h"
#include "engine/Input.h"

namespace engine {

class Engine;
class UIButton;

class PointerDispatch {
public:
    void Dispatch(Engine& engine, const InputEvents& events);

private:
    GameObject* ObjectUnder(Engine& engine, Vec2 screen) const;
    UIButton* ButtonUnder(Engine& engine, Vec2 screen) const;

    ObjectRef pressed_;        // the object the current press began on
    bool left_ = false;        // the pointer has left it since
    ObjectRef pressedButton_;  // the interface button the press began on
};

}  // namespace engine
