/*
 * Copies an object tree in two passes that share one CopyTable. CopyNode builds the new tree from
 * the root down and records each original with its copy. Remap then walks the finished copy and
 * has each component's type redirect its references through the table.
 */
#include "engine/ObjectCopy.h"

#include <vector>

#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/Registry.h"

namespace engine {

// Add takes references, so nullptr is never a key and an empty reference stays empty.
GameObject* CopyTable::Map(GameObject* original) const {
    const auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
}

namespace {

std::unique_ptr<GameObject> CopyNode(const GameObject& original, CopyTable& table, World* world,
                                     Log& log) {
    auto copy = std::make_unique<GameObject>(original.name(), world);
    copy->SetTag(original.tag());
    ObjectBuilder::SetActiveFlag(*copy, original.activeSelf());
    Transform& t = copy->transform();
    t.SetLocalPosition(original.transform().localPosition());
    t.SetLocalRotation(original.transform().localRotation());
    t.SetLocalScale(original.transform().localScale());
    table.Add(original, *copy);
    for (const auto& component : original.components()) {
        const ComponentType& type = component->type();
        if (!type.registered()) {
            log.Error("copy of '" + original.name() + "': " + type.name() +
                      " is not a registered component and is left out");
            continue;
        }
        Component& clone = ObjectBuilder::AddComponent(*copy, type.Clone(*component), type);
        // Clears whatever started, awake and live state the clone brought along, so the copy does
        // not count as already running.
        ObjectBuilder::ResetCopy(clone, *copy, type);
    }
    for (std::size_t i = 0; i < original.childCount(); ++i) {
        ObjectBuilder::AddChild(*copy, CopyNode(original.child(i), table, world, log));
    }
    return copy;
}

void Remap(GameObject& copy, const CopyTable& table) {
    for (const auto& component : copy.components()) {
        component->type().RemapReferences(*component, table);
    }
    for (std::size_t i = 0; i < copy.childCount(); ++i) {
        Remap(copy.child(i), table);
    }
}

}  // namespace

std::unique_ptr<GameObject> CopyTree(const GameObject& original, World* world, Log& log) {
    CopyTable table;
    auto copy = CopyNode(original, table, world, log);
    // Has to wait for the whole tree: a component may refer to a later sibling, which has no table
    // entry until CopyNode reaches it and would still map to the original.
    Remap(*copy, table);
    return copy;
}

}  // namespace engine
