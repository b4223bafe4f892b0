#pragma once
// Private construction access to objects and components for the scene reader, the copier and
// the world: builds trees without running any lifecycle.

#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

struct ObjectBuilder {
    static void AddChild(GameObject& parent, std::unique_ptr<GameObject> child) {
        child->parent_ = &parent;
        parent.children_.push_back(std::move(child));
    }
    static Component& AddComponent(GameObject& object, std::unique_ptr<Component> component,
                                   const ComponentType& type) {
        component->owner_ = &object;
        component->type_ = &type;
        object.components_.push_back(std::move(component));
        return *object.components_.back();
    }
    static void SetActiveFlag(GameObject& object, bool active) { object.activeSelf_ = active; }
    static void SetEnabledFlag(Component& component, bool enabled) { component.enabled_ = enabled; }
    // A copy made by the copy constructor starts its own life.
    static void ResetCopy(Component& copy, GameObject& owner, const ComponentType& type) {
        copy.owner_ = &owner;
        copy.type_ = &type;
        copy.started_ = false;
        copy.awake_ = false;
        copy.live_ = false;
    }
    // Where a tree belongs: its scene, whether it takes part in the live world, whether it is
    // a prefab asset.
    static void Place(GameObject& root, Scene* scene, bool inWorld, bool prefabAsset) {
        root.scene_ = scene;
        root.inWorld_ = inWorld;
        root.prefabAsset_ = prefabAsset;
        for (auto& child : root.children_) {
            Place(*child, scene, inWorld, prefabAsset);
        }
    }
};

}  // namespace engine
