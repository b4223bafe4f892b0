/*
 * Tests whether a world point hits a collider, and finds the sorting order that applies to an
 * object. Circles are measured in world space, while boxes and polygons have the point brought
 * into their local space. The order search climbs from the object through its parents. The two
 * queries share no state and change nothing.
 */
#include "engine/box2d/PointQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/Armature.h"
#include "engine/Physics.h"
#include "engine/Render.h"

namespace engine::box2d {

namespace {

// Even-odd rule, so outlines may be concave.
bool InsidePolygon(const std::vector<Vec2>& points, Vec2 p) {
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is tested too.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i];
        const Vec2 b = points[j];
        // Exactly one end must lie above p, which skips horizontal edges and keeps the divisor
        // from being zero. For a = (0,0), b = (2,4) and p = (0.5,2) the crossing is at x = 1,
        // right of p, so the state flips.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

bool ColliderContainsPoint(const Collider2D& collider, Vec2 world) {
    const Transform& transform = collider.transform();
    const Vec3 scale = transform.lossyScale();
    // An object flattened on an axis has no area to hit, and its transform has no inverse.
    if (scale.x == 0 || scale.y == 0) {
        return false;
    }
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        const Vec2 centre = transform.TransformPoint(collider.offset);
        // The larger scale wins, so the shape stays round: radius 1 under scale (2, -3) becomes 3.
        const float radius = circle->radius * std::max(std::abs(scale.x), std::abs(scale.y));
        const Vec2 d = world - centre;
        return d.x * d.x + d.y * d.y <= radius * radius;
    }
    const Vec2 local = transform.InverseTransformPoint(world) - collider.offset;
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        return std::abs(local.x) <= std::abs(box->size.x) / 2 &&
               std::abs(local.y) <= std::abs(box->size.y) / 2;
    }
    if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider)) {
        return polygon->points.size() >= 3 && InsidePolygon(polygon->points, local);
    }
    return false;
}

int DrawOrder(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        int order = kNotDrawn;
        bool drawn = false;
        for (const auto& component : o->components()) {
            const Component* c = component.get();
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
                order = drawn ? std::max(order, sprite->sortingOrder) : sprite->sortingOrder;
                drawn = true;
            } else if (const auto* text = dynamic_cast<const TextMesh*>(c)) {
                order = drawn ? std::max(order, text->sortingOrder) : text->sortingOrder;
                drawn = true;
            } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
                order = drawn ? std::max(order, mesh->sortingOrder) : mesh->sortingOrder;
                drawn = true;
            } else if (const auto* figure = dynamic_cast<const Armature*>(c)) {
                order = drawn ? std::max(order, figure->sortingOrder) : figure->sortingOrder;
                drawn = true;
            }
        }
        // The nearest object with a renderer decides alone: a child at 2 is not raised by a parent
        // at 5.
        if (drawn) {
            return order;
        }
    }
    return kNotDrawn;
}

}  // namespace engine::box2d
