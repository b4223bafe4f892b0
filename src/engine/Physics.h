#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody2D;

// Base of the 2D colliders. A collider without a Rigidbody2D on its object is static. Size,
// offset and points are in the object's local units: the world scale applies to them.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{0, 0};
    // Engine only: the physics backend keeps its own shape data here (null while the collider
    // takes no part, and in copies).
    void* backendHandle = nullptr;

    Collider2D() = default;
    Collider2D(const Collider2D& other);
    Collider2D& operator=(const Collider2D& other);

    // The collider joins the physics world while active and enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
};

enum class BodyType { Static, Kinematic, Dynamic };

// An animated (kinematic) body follows its object's transform; a dynamic one moves by physics
// and writes its position back. `simulated` takes it in or out of the simulation.
class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Kinematic;
    float gravityScale = 1;
    bool simulated = true;

    // Tell the physics world that the object's colliders gained or lost their body.
    void OnEnable() override;
    void OnDestroy() override;
};

// The physics world of the active scene.
class Physics2D {
public:
    virtual ~Physics2D() = default;
    // The collider under a world point (active, enabled, its body simulated or none), as the
    // objects stand now; nullptr when none. When several overlap, the top-drawn one: highest
    // sortingOrder of a sprite, text, mesh or armature on the collider's object, else on its
    // nearest parent that has one; colliders with nothing drawn rank below every drawn one;
    // ties go to the later one in hierarchy order.
    virtual Collider2D* OverlapPoint(Vec2 world) = 0;
    // Frame step: bodies follow objects, step by dt, then OnContactBegin on every component of
    // both objects for each pair of colliders (solid or trigger) that began touching: once per
    // touch, again after they part or after one left the simulation. Only pairs in which at
    // least one side has a kinematic or dynamic Rigidbody2D touch: static ones never meet.
    virtual void Step(float dt) = 0;

    // Engine only: called by the components above.
    virtual void AddCollider(Collider2D& /*collider*/) {}
    virtual void RemoveCollider(Collider2D& /*collider*/) {}
    // The object's Rigidbody2D appeared (removing = false) or is going away.
    virtual void BodyChanged(Rigidbody2D& /*body*/, bool /*removing*/) {}
};

}  // namespace engine
