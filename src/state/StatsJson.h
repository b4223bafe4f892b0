#pragma once

#include <nlohmann/json.hpp>

namespace GameStats {

// Every Stats field by its name, for the headless driver's `state`.
nlohmann::json StatsToJson();

}  // namespace GameStats
