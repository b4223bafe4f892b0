#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace GameStats {

// Every Stats field by its name, for the headless driver's `state`.
nlohmann::json StatsToJson(engine::Engine& engine);

}  // namespace GameStats
