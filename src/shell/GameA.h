#pragma once

#include "shell/GameModeButton.h"

namespace shell {

// The Game A button; it also sizes the camera to keep a 16:9 view on narrower screens.
class GameA : public GameModeButton {
public:
    GameA() : GameModeButton(true) {}
    void Awake() override;
};

}  // namespace shell
