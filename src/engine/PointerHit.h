#pragma once

#include <optional>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Services;

// What the main camera shows at a screen point.
struct ScreenHit {
    Vec2 world;                    // the point in world units
    GameObject* object = nullptr;  // the top-drawn collider's object there; nullptr for none
};

// The collider hit test of a screen point (pixels, top-left origin) through the main camera:
// of overlapping colliders, the top-drawn one (Physics2D::OverlapPoint). Nothing without an
// active camera. Pointer shields are not consulted: game code reads presses through Input,
// which a shield has already emptied, and the engine's own dispatch checks them itself.
std::optional<ScreenHit> HitAtScreen(const Services& services, Vec2 screen);
GameObject* ObjectAtScreen(const Services& services, Vec2 screen);
// The object under the pointer's position this frame.
GameObject* ObjectUnderPointer(const Services& services);

}  // namespace engine
