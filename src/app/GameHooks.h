#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Input.h"

namespace engine {
class Engine;
}

namespace app {

// What the application asks of the game beyond its components; each hook is handed the engine
// it works for. The game fills these in
// InstallGameHooks (src/app/GameComponents.cpp); every hook may stay empty.
struct GameHooks {
    // Every field of the run record by its name, for the driver's `state` ({} when empty).
    std::function<nlohmann::json(engine::Engine&)> statsJson;
    // Switches the autoplayer on or off (`bot on|off`, --bot).
    std::function<void(bool)> bot;
    // Called before every frame while the bot is on: the autoplayer adds its presses to the
    // frame's platform events, so it plays through the same input path as a player.
    std::function<void(engine::Engine&, engine::InputEvents&)> botInput;
    // Called before every windowed frame: turns what the game controllers report into the
    // presses and keys of the frame, so pad play takes the player's own input path. Headless
    // runs have no controllers and never call it.
    std::function<void(engine::Engine&, engine::InputEvents&)> padInput;
    // Where a host that cannot quit (the web page) goes after the player's Exit: the run record
    // as a new process finds it, and the menu.
    std::function<void(engine::Engine&)> quitToMenu;
    // Every frame's final input and length just before the engine runs it, and the end of that
    // frame: the replay recorder keeps the runs from them (headless, windowed, bot or player).
    std::function<void(const engine::InputEvents&, float)> beforeFrame;
    std::function<void(engine::Engine&)> afterFrame;
    // The session's last run as a replay code; empty before the first run.
    std::function<std::string()> lastReplayCode;
};

}  // namespace app
