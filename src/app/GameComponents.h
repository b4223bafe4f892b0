#pragma once

namespace engine {
class Engine;
class Registry;
}  // namespace engine

namespace app {
struct GameHooks;
}

// Registers every component type of the engine and the game, before any scene loads.
void RegisterGameComponents(engine::Registry& registry);

// Runs once after the engine exists and before the first scene loads (language tables, static
// services).
void OnGameStart(engine::Engine& engine);

// Fills the hooks the driver and the window loop use (run record for `state`, the autoplayer).
void InstallGameHooks(app::GameHooks& hooks);
