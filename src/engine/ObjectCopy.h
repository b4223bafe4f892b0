#pragma once
// Deep copies of object trees: scene-placed prefabs and Instantiate.

#include <memory>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/LoadContext.h"

namespace engine {

class Log;
class World;

class CopyTable : public CopyMap {
public:
    GameObject* Map(GameObject* original) const override;
    void Add(const GameObject& original, GameObject& copy) { map_[&original] = &copy; }

private:
    std::unordered_map<const GameObject*, GameObject*> map_;
};

// Same names, flags, local transforms and components (each by its type's Clone); references
// into the copied tree are moved to the copy. The copy is placed nowhere and nothing of its
// lifecycle has run. The copy is registered in `world` (nullptr: bare).
std::unique_ptr<GameObject> CopyTree(const GameObject& original, World* world, Log& log);

}  // namespace engine
