/*
 * Keeps the object tree and its components consistent while the world is told of what changes.
 * Each object owns its children and components, and a move hands the owning pointer from the old
 * place to the new one. SetActive and SetParent share one pattern: note activeInHierarchy, make
 * the change, compare, and call the world's OnActivated or OnDeactivated only when the result
 * differs. An object built without a world still answers lookups and takes components, but cannot
 * be moved.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/ObjectTable.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/WorldRegistry.h"

namespace engine {

namespace {

// The first child named `head` from which `rest` resolves; duplicate names are all tried.
GameObject* FindPath(const GameObject& from, std::string_view path) {
    // "A/B/C" splits into head "A" and rest "B/C"; without a slash the head is the whole path and
    // the matching child is the answer.
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (std::size_t i = 0; i < from.childCount(); ++i) {
        GameObject& child = from.child(i);
        if (child.name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return &child;
        }
        // A miss does not end the search: with two children "A" of which only the second has a
        // "B", "A/B" fails in the first and is found in the second.
        if (GameObject* found = FindPath(child, rest)) {
            return found;
        }
    }
    return nullptr;
}

// The walk starts at `of` itself, so an object counts as its own ancestor; a null `of` gives
// false.
bool IsSelfOrAncestor(const GameObject& candidate, const GameObject* of) {
    for (; of; of = of->parent()) {
        if (of == &candidate) {
            return true;
        }
    }
    return false;
}

// A zero divisor returns the value undivided, which keeps infinities and NaN out of the local
// scale.
float SafeDivide(float value, float by) {
    return by != 0 ? value / by : value;
}

}  // namespace

GameObject::GameObject(std::string name, World* world) : name_(std::move(name)), world_(world) {
    if (world_) {
        table_ = &world_->objects();
        worldKey_ = world_->key();
        id_ = table_->Add(*this);
    }
}

GameObject::~GameObject() {
    // An object may outlive its world (a prepared scene the renderer still holds at shutdown):
    // its table went with the world then, and there is no id left to give back.
    if (table_ && FindWorld(worldKey_)) {
        // The world is looked up by key because world_ and table_ may dangle by now.
        table_->Release(id_);
    }
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // only the flag is kept and no callback runs.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    // Prefab assets and trees still being read only remember the flag.
    if (!inWorld_ || !world_) {
        return;
    }
    const bool now = activeInHierarchy();
    if (was == now) {
        return;
    }
    World& world = *world_;
    if (now) {
        world.OnActivated(*this);
    } else {
        world.OnDeactivated(*this);
    }
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_ || !world_) {
        return;
    }
    World& world = *world_;
    if (newParent && newParent->world_ != world_) {
        world.log().Error("SetParent: '" + name_ + "' cannot move to another world");
        return;
    }
    // A cycle would leave the subtree owning itself, cut off from every root.
    if (newParent && IsSelfOrAncestor(*this, newParent)) {
        world.log().Error("SetParent: '" + name_ + "' cannot go under itself or its child");
        return;
    }
    if ((newParent && newParent->prefabAsset_ != prefabAsset_) || (!newParent && prefabAsset_)) {
        world.log().Error("SetParent: '" + name_ + "' cannot move between a prefab and a scene");
        return;
    }
    // Read while the old parent is still linked, since the world values depend on the parent
    // chain.
    const Vec3 worldPosition = transform_.position();
    const float worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    const bool was = activeInHierarchy();
    std::unique_ptr<GameObject> self = world.Detach(*this);
    if (!self) {
        return;
    }
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        // Under an object of the other set (scene or persistent) the subtree moves there.
        ObjectBuilder::Place(*this, newParent->scene_, newParent->inWorld_,
                             newParent->prefabAsset_);
    } else {
        parent_ = nullptr;
        // A scene other than the active one marks the object as persistent, so it becomes a root
        // of that set again.
        const bool persistent = scene_ && scene_ != &world.activeScene();
        world.AttachRoot(std::move(self), persistent);
    }
    if (keepWorldPosition) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        // World scale 2 under a parent of scale 4 becomes local scale 0.5; at the root the divisor
        // is 1.
        const Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
        transform_.SetLocalScale({SafeDivide(worldScale.x, parentScale.x),
                                  SafeDivide(worldScale.y, parentScale.y),
                                  SafeDivide(worldScale.z, parentScale.z)});
    }
    if (!inWorld_) {
        return;
    }
    const bool now = activeInHierarchy();
    if (was != now) {
        if (now) {
            world.OnActivated(*this);
        } else {
            world.OnDeactivated(*this);
        }
    }
}

GameObject* GameObject::FindChild(std::string_view path) const {
    // An empty path would otherwise match a child whose name is empty.
    if (path.empty()) {
        return nullptr;
    }
    return FindPath(*this, path);
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (c->type_ && c->type_->name() == typeName) {
            return c.get();
        }
    }
    return nullptr;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // The reference is taken before the pointer is moved from, so `component` must not be null.
    // Owner and list entry are set before the world hears of it.
    Component& added = *component;
    added.owner_ = this;
    components_.push_back(std::move(component));
    if (world_) {
        world_->OnComponentAdded(added);
    }
    return added;
}

void GameObject::SendMessageByName(std::string_view method, const MessageArg& arg) {
    bool received = false;
    // By index: a receiver may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Growth of the list moves the owning pointers, not the components, so `c` stays valid
        // during the call; the size is read anew each turn, so a component added by a receiver
        // gets the message too.
        Component& c = *components_[i];
        if (!c.type_) {
            continue;
        }
        if (const Method* m = c.type_->FindMethod(method)) {
            received = true;
            m->call(c, arg);
        }
    }
    if (!received && world_) {
        world_->log().Error("SendMessage " + std::string(method) + " has no receiver!");
    }
}

Scene* GameObject::scene() const {
    return prefabAsset_ ? nullptr : scene_;
}

}  // namespace engine
