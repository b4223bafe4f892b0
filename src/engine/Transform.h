#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

// Local position, rotation about z (degrees, counter-clockwise) and scale, relative to the
// parent; world values are derived from the parent chain on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    float rotation() const;  // world
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;  // world scale (product of the chain)

    // Maps a point from this transform's local space to world space and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

private:
    friend class GameObject;
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
