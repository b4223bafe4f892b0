#pragma once

#include <optional>

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

class ComponentType;
class Services;
class World;
struct ObjectBuilder;

// Base of every component. The engine calls the virtual hooks in the order fixed by the frame
// loop: Awake (first time the object is active in hierarchy), OnEnable (each activation), Start
// (once, before the first Update), Update (each frame while active and enabled), OnDisable,
// OnDestroy. Components are copied (copy constructor) when their object is instantiated, so
// keep fields copyable: values, ObjectRef/Ref handles, asset references.
class Component {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const ComponentType& type() const { return *type_; }

    // Behaviours and renderers can be switched off; a disabled component gets no Update and
    // renders nothing.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    // On a still screen: real seconds until this component's Update next changes anything by
    // itself, with no input coming (infinity: never). Nothing said (the default), it may change
    // on any frame, and a still window wakes often for it.
    virtual std::optional<double> UpdateDueIn() const { return std::nullopt; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer on this object's collider: press on it, release of a press that began on it
    // (wherever the pointer is now), and the pointer leaving it.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerExit() {}
    // A collider of this object began touching `other`'s collider (solid or trigger).
    virtual void OnContactBegin(GameObject& /*other*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Starts a routine owned by this component: it runs at once up to its first wait, then
    // resumes after the Updates of later frames. It ends when the owner's object is
    // deactivated or destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Delayed call of a method registered for this type (no argument) after `seconds` of game
    // time; runs even while the object is inactive, dropped when the component goes.
    void Invoke(MessageName<void> method, float seconds);
    void CancelInvoke(MessageName<void> method);
    void CancelInvoke();

    // The services of the engine this component's world belongs to, or nullptr off any world
    // or on a world of its own (a bare test).
    Services* context() const;
    // The world of this component's object; nullptr off an object or on a bare one.
    World* world() const { return owner_ ? owner_->world() : nullptr; }

protected:
    // The same services, for a component in an engine's world (asserted). Include the header
    // of each service used.
    Services& engine() const;

private:
    friend class World;
    friend class GameObject;
    friend struct ObjectBuilder;
    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awake_ = false;  // Awake has run
    bool live_ = false;   // OnEnable has run without a matching OnDisable
};

}  // namespace engine
