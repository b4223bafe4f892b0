#pragma once
// Reads scene and prefab files into object trees: objects, their components and fields, copies
// of prefabs, and the references between objects of the file (resolved once all exist). Runs
// no lifecycle; errors name the file and the JSON pointer of the value.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FileLoadContext.h"

namespace engine {

class GameObject;
class Log;
class Registry;
class Scene;
class World;

class SceneReader : public FileLoadContext {
public:
    using PrefabLookup = std::function<GameObject*(std::string_view name)>;

    // Deepest object tree a file may build, prefab copies included. Real scenes go four levels
    // deep; reading, copying, activating and tearing down a tree all recurse once a level.
    static constexpr int kMaxObjectDepth = 64;

    // The objects read are registered in `world` (nullptr: bare objects, whose references
    // between each other read as empty).
    SceneReader(std::filesystem::path file, Registry& registry, Assets& assets,
                PrefabLookup prefabs, World* world = nullptr);
    ~SceneReader() override;

    // Fills scene.name and scene.roots; false when anything failed (roots left empty).
    bool ReadScene(Scene& scene);
    // One object tree, marked as a prefab asset; nullptr when anything failed.
    std::unique_ptr<GameObject> ReadPrefab(std::string_view prefabName);

    void ResolveObject(std::string ref, std::function<void(GameObject*)> assign) override;

private:
    struct Pending {
        std::string ref;
        std::function<void(GameObject*)> assign;
        std::string pointer;
    };
    bool Parse(nlohmann::json& j);
    std::unique_ptr<GameObject> ReadObject(const nlohmann::json& j);
    std::unique_ptr<GameObject> ReadObjectMembers(const nlohmann::json& j);
    std::unique_ptr<GameObject> ReadPrefabInstance(const nlohmann::json& j);
    bool ReadPlacement(GameObject& object, const std::string& key, const nlohmann::json& value);
    void ReadComponent(GameObject& object, const nlohmann::json& j);
    void ResolvePending(const std::vector<GameObject*>& roots, GameObject* prefabRoot);
    GameObject* FindPath(const std::vector<GameObject*>& roots, std::string_view path,
                         GameObject* prefabRoot) const;

    Log& CopyLog();

    Registry& registry_;
    PrefabLookup prefabs_;
    World* world_;
    std::unique_ptr<Log> bareLog_;  // for a reader without a world; made when first needed
    std::string prefabName_;
    std::vector<Pending> pending_;
    int depth_ = 0;  // objects open in ReadObject
};

}  // namespace engine
