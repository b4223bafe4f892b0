#pragma once
// Scenes written into a test's assets folder and loaded: scenes/roster.json and one file a
// scene, scenes/<roster>/<name>.json.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace support {

// {"main": ["A", "B"], "classic": ["level_1"]}: the rosters and their scenes, in order.
using Rosters = std::map<std::string, std::vector<std::string>>;
// Scene names with their objects, in order.
using SceneList = std::vector<std::pair<std::string, nlohmann::json>>;

void WriteRosterFile(const std::filesystem::path& assets, const Rosters& rosters);
void WriteSceneFile(const std::filesystem::path& assets, const std::string& roster,
                    const std::string& name, const nlohmann::json& objects);

// The assets' rosters read into the engine's world; a failure when they do not load.
bool LoadRosters(engine::Engine& engine);
// Loads the scene at once; a failure, with the log, when it does not load.
bool LoadSceneNow(engine::Engine& engine, const std::string& roster, int index);

// One roster "main" of these scenes, written and read, and the first loaded at once.
bool LoadMainScenes(engine::Engine& engine, const SceneList& scenes);

// The log lines since the last call, one a line.
std::string LogText(engine::Engine& engine);

}  // namespace support
