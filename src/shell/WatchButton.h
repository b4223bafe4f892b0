#pragma once

#include <string>

#include "engine/Component.h"

namespace shell {

// Asks the host to show a kept run again, in a game of its own: `run` is "last" or "best".
// Hidden while the store keeps no such run, so a player is never offered an empty watch.
class WatchButton : public engine::Component {
public:
    std::string run = "last";

    void OnEnable() override;
    void OnPointerDown() override;
};

}  // namespace shell
