/*
 * Turns local placement into world placement and back by walking the parent chain on each call,
 * with nothing cached. The plane goes through composed 2D matrices, while z has its own offset and
 * scale. The setters store the local value that gives the asked world value under the parents as
 * they stand, so a parent moved later carries the object along.
 */
#include "engine/Transform.h"

#include "engine/Affine2.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

Affine2 WorldMatrix(const Transform& t) {
    const Affine2 local = Affine2::FromLocal(t.localPosition(), t.localRotation(), t.localScale());
    const Transform* parent = t.parent();
    // The parent stands on the left, so a point goes through this object's own placement first and
    // then up the chain to the root.
    return parent ? WorldMatrix(*parent) * local : local;
}

// Depth runs beside the plane: z only scales with the parents' z scale.
struct Depth {
    float z = 0;
    float scale = 1;
};

Depth WorldDepth(const Transform& t) {
    const Transform* parent = t.parent();
    if (!parent) {
        return {t.localPosition().z, t.localScale().z};
    }
    const Depth p = WorldDepth(*parent);
    // Parent at z 2 with z scale 3, child at local z 4: the child's depth is 2 + 3 * 4 = 14.
    return {p.z + p.scale * t.localPosition().z, p.scale * t.localScale().z};
}

// A zero divisor hands the value back unchanged, which keeps infinities out of the stored z under
// a parent flattened in depth.
float SafeDivide(float value, float by) {
    return by != 0 ? value / by : value;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) {
        return localPosition_;
    }
    const Vec2 xy = WorldMatrix(*p).Apply(localPosition_.xy());
    return {xy.x, xy.y, WorldDepth(*this).z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        localPosition_ = world;
        return;
    }
    Affine2 inverse;
    WorldMatrix(*p).Invert(inverse);
    const Vec2 xy = inverse.Apply(world.xy());
    const Depth depth = WorldDepth(*p);
    localPosition_ = {xy.x, xy.y, SafeDivide(world.z - depth.z, depth.scale)};
}

float Transform::rotation() const {
    const Transform* p = parent();
    // Angles add up without wrapping: 350 under a parent at 20 reads 370.
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) {
        return localScale_;
    }
    const Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    return WorldMatrix(*this).Apply(local);
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Affine2 inverse;
    WorldMatrix(*this).Invert(inverse);
    return inverse.Apply(world);
}

}  // namespace engine
