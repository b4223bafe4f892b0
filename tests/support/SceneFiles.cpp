/*
 * Scenes go to disk as JSON and come back through the engine's world. LoadMainScenes shows the
 * order needed: scene files and roster.json are written first, then the rosters are loaded, then a
 * scene by its index. The load helpers both report a test failure and return the result, so a
 * caller can stop early.
 */
#include "support/SceneFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace support {
namespace {

void WriteJson(const std::filesystem::path& file, const nlohmann::json& j) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on its way to disk
    // before a load reads it.
    std::ofstream(file, std::ios::binary) << j.dump(2);
}

}  // namespace

void WriteRosterFile(const std::filesystem::path& assets, const Rosters& rosters) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [roster, names] : rosters) {
        for (const auto& name : names) {
            // The first push_back turns a null entry into an array; a roster without names gets no
            // entry at all.
            j[roster].push_back({{"name", name}, {"file", roster + "/" + name + ".json"}});
        }
    }
    WriteJson(assets / "scenes" / "roster.json", j);
}

void WriteSceneFile(const std::filesystem::path& assets, const std::string& roster,
                    const std::string& name, const nlohmann::json& objects) {
    WriteJson(assets / "scenes" / roster / (name + ".json"),
              nlohmann::json{{"name", name}, {"objects", objects}});
}

bool LoadRosters(engine::Engine& engine) {
    std::string error;
    const bool loaded =
        engine.world().LoadRosters(engine.config().assets / "scenes" / "roster.json", error);
    EXPECT_TRUE(loaded) << error;
    return loaded;
}

bool LoadSceneNow(engine::Engine& engine, const std::string& roster, int index) {
    const bool loaded = engine.world().LoadSceneNow(roster, index);
    // The message is built only on failure, so a successful load leaves the log lines for the
    // caller to take.
    EXPECT_TRUE(loaded) << roster << " " << index << "\n" << LogText(engine);
    return loaded;
}

bool LoadMainScenes(engine::Engine& engine, const SceneList& scenes) {
    const std::filesystem::path& assets = engine.config().assets;
    Rosters rosters;
    for (const auto& [name, objects] : scenes) {
        rosters["main"].push_back(name);
        WriteSceneFile(assets, "main", name, objects);
    }
    WriteRosterFile(assets, rosters);
    return LoadRosters(engine) && LoadSceneNow(engine, "main", 0);
}

std::string LogText(engine::Engine& engine) {
    std::string text;
    for (const auto& line : engine.log().TakeLines()) {
        text += line + "\n";
    }
    return text;
}

}  // namespace support
