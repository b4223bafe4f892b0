#pragma once

namespace engine {
struct EngineConfig;
}

namespace app {

struct Options;

// The game in a desktop window until the player quits; returns the exit code.
int RunWindowed(const Options& options, const engine::EngineConfig& config);

}  // namespace app
