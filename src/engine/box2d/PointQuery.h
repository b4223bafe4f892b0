#pragma once

#include <climits>

#include "engine/Math.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace engine::box2d {

// Whether a world point lies on the collider as it stands now (the object's current transform,
// not the last physics step), so queries between steps see what is drawn.
bool ColliderContainsPoint(const Collider2D& collider, Vec2 world);

// The sorting order the object is drawn with: the highest of its sprite, text, mesh and
// armature renderers, else its nearest parent's; kNotDrawn when nothing in the chain draws (an
// invisible collider that must rank higher carries a SpriteRenderer without a sprite).
constexpr int kNotDrawn = INT_MIN;
int DrawOrder(const GameObject& object);

}  // namespace engine::box2d
