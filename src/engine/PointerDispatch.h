#pragma once
// Step 5 of the frame: presses, releases and leaving on colliders, and presses of interface
// buttons; and, before the frame's handlers, what game code may read of the pointer.

#include <optional>

#include "engine/Handle.h"
#include "engine/Input.h"

namespace engine {

class Engine;
class UIButton;

class PointerDispatch {
public:
    // Step 1: the frame's input as game code reads it. The pointer's presses are taken out
    // while a pointer shield is under it or the current press began on one; the keys, while a
    // shield that holds them is up.
    InputEvents Screen(Engine& engine, const InputEvents& events);
    // Step 5, with the events as the platform reported them.
    void Dispatch(Engine& engine, const InputEvents& events);

private:
    GameObject* ObjectUnder(Engine& engine, Vec2 screen) const;
    UIButton* ButtonUnder(Engine& engine, Vec2 screen) const;
    std::optional<int> ShieldUnder(Engine& engine, Vec2 screen) const;
    bool KeysHeldByAShield(Engine& engine) const;

    ObjectRef pressed_;        // the object the current press began on
    bool left_ = false;        // the pointer has left it since
    ObjectRef pressedButton_;  // the interface button the press began on
    // Decided once a frame by Screen, from what was on screen when the player touched it.
    std::optional<int> shield_;   // sorting order of the top shield under the pointer
    bool shieldedPress_ = false;  // the current press began on a shield
};

}  // namespace engine
