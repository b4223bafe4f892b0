#pragma once
// The world's private state, shared by the World*.cpp files.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/ObjectTable.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/World.h"

namespace engine {

class Animation;
class Armature;
class ComponentType;

struct World::Impl {
    // Declared first so that it outlives every object below that is registered in it.
    ObjectTable objects;
    Scheduler scheduler;
    Scene persistentScene;  // what scene() says for objects that survive loads

    std::map<std::string, std::vector<RosterEntry>, std::less<>> rosters;
    struct Target {
        std::string roster;
        int buildIndex = 0;
    };
    std::optional<Target> pendingTarget;

    // The asset set: prefab templates by name (nullptr: failed, reported once).
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> prefabs;
    std::set<std::string, std::less<>> prefabsLoading;
    // Types for components added in code without registration.
    std::map<std::type_index, std::unique_ptr<ComponentType>> placeholderTypes;

    struct StartEntry {
        Component* component;
        ObjectId object;
    };
    std::vector<StartEntry> pendingStarts;
    std::vector<StartEntry> startBatch;
    std::vector<ObjectRef> pendingDestroy;
    std::vector<ObjectRef> destroyBatch;

    // Flat per-frame lists in hierarchy order, rebuilt only after the hierarchy changed.
    std::vector<Component*> updates;
    std::vector<Animation*> animations;
    std::vector<Armature*> armatures;
    bool listsDirty = true;
    bool inFrame = false;  // between BeginFrameSteps and EndFrameSteps

    Impl() {
        persistentScene.name = "DontDestroyOnLoad";
        pendingStarts.reserve(256);
        startBatch.reserve(256);
        pendingDestroy.reserve(64);
        destroyBatch.reserve(64);
        updates.reserve(512);
        animations.reserve(128);
        armatures.reserve(16);
    }
};

}  // namespace engine
