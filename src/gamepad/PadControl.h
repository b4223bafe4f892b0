#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "gamepad/FocusMark.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace gamepad {

// Plays the game from a game controller by turning the pad's buttons into the presses and keys
// a player's hand would make, before each frame, so every pad action goes the game's own way:
//  - d-pad, left stick or shoulders turn the wolf: a tap on the chute's zone (the device's
//    control in the classic mode). The stick and the d-pad aim up-left, down-left, up-right or
//    down-right; one direction alone keeps the other half of where the wolf faces now. The
//    shoulders are up (LB left, RB right), the triggers down;
//  - while a dialog shows its buttons (or on the menu) they move the focus among them instead,
//    and A taps the focused one; the focus starts on the safe answer (No) and its button is
//    tinted until the mouse or a finger is used again;
//  - B is the Back key, Start a tap on the pause button.
class PadControl {
public:
    void Feed(engine::Engine& engine, engine::InputEvents& events);

    // Where the focus is, for tests: the name of the button A would press.
    const std::string& focused() const { return focused_; }

private:
    std::optional<int> Aim(const engine::InputEvents& events, int current);
    engine::GameObject* MoveFocus(engine::Engine& engine, const engine::InputEvents& events,
                                  bool menu);

    int stickCorner_ = -1;  // the chute the stick last aimed at; -1 while centred
    bool inUse_ = false;    // the pad has been used since the pointer last was
    std::string focused_;
    FocusMark mark_;
};

}  // namespace gamepad
