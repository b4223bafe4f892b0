#pragma once

#include "shell/GameModeButton.h"

namespace shell {

// The Game B button.
class GameB : public GameModeButton {
public:
    GameB() : GameModeButton(false) {}
};

}  // namespace shell
