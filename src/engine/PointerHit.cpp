/*
 * Finds the object at a screen point: the main camera maps the point into the world, and physics
 * picks the collider there.
 */
#include "engine/PointerHit.h"
#include "engine/World.h"

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Services.h"

namespace engine {

std::optional<ScreenHit> HitAtScreen(const Services& services, Vec2 screen) {
    const Camera* camera = services.world().mainCamera();
    if (!camera) {
        return std::nullopt;
    }
    const Vec2 world = camera->ScreenToWorldPoint(screen);
    Collider2D* hit = services.physics().OverlapPoint(world);
    // A missing camera gives an empty result; a miss still returns the world point, with a null
    // object.
    return ScreenHit{world, hit ? &hit->gameObject() : nullptr};
}

GameObject* ObjectAtScreen(const Services& services, Vec2 screen) {
    const std::optional<ScreenHit> hit = HitAtScreen(services, screen);
    return hit ? hit->object : nullptr;
}

GameObject* ObjectUnderPointer(const Services& services) {
    return ObjectAtScreen(services, services.input().mousePosition());
}

}  // namespace engine
