#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Message.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class ObjectTable;
class Scene;
class World;
struct ObjectBuilder;

// A scene object. Parents own their children; the scene (or the persistent set, or the asset
// library for prefabs) owns root objects. Use ObjectRef to keep a reference across frames.
class GameObject {
public:
    // Registered in `world`'s object table, which must outlive the object; without a world the
    // object is bare (no id, no lifecycle: tools and tests that only read files).
    GameObject(std::string name, World* world = nullptr);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Own flag, and own flag and every parent's. Changing it runs OnEnable/OnDisable (and the
    // first Awake) on the components whose activeInHierarchy changes, at once.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Moves the object under newParent (nullptr: to the root of its scene), by default keeping
    // its world position. Ownership moves with it.
    void SetParent(GameObject* newParent, bool keepWorldPosition = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    // Direct child by name, or a path "A/B" below this object; nullptr when absent.
    GameObject* FindChild(std::string_view path) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;  // self first, depth-first
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    Component* GetComponentByTypeName(std::string_view typeName) const;
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    // Adds a component at run time; it gets Awake/OnEnable at once when the object is active.
    template <class T>
    T& AddComponent();
    Component& AddComponent(std::unique_ptr<Component> component);

    // Runs the registered method `name` on every component that declares it. No receiver:
    // logs the error "SendMessage NAME has no receiver!".
    void SendMessage(MessageName<void> name) { SendMessageByName(name.name); }
    template <class Param>
    void SendMessage(MessageName<Param> name, std::type_identity_t<MessageSentT<Param>> arg) {
        SendMessageByName(name.name, MessageArg(std::move(arg)));
    }
    // The same for a name known only at run time (content, tools): nothing checks the argument.
    void SendMessageByName(std::string_view method, const MessageArg& arg = {});

    ObjectId id() const { return id_; }
    ObjectRef ref() const { return ObjectRef(this); }
    World* world() const { return world_; }  // nullptr for a bare object
    Scene* scene() const;                    // nullptr for prefab assets
    bool isPrefabAsset() const { return prefabAsset_; }
    bool isDestroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class Transform;
    friend struct ObjectBuilder;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool prefabAsset_ = false;
    bool destroyRequested_ = false;
    bool awoken_ = false;
    bool inWorld_ = false;  // part of the live world (not a prefab, not a scene being read)
    ObjectId id_;
    World* world_ = nullptr;
    ObjectTable* table_ = nullptr;  // where id_ is registered while worldKey_ names a live world
    WorldKey worldKey_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/GameObject.inl"
