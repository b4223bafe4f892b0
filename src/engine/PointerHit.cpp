#include "engine/PointerHit.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"

namespace engine {

std::optional<ScreenHit> HitAtScreen(Engine& engine, Vec2 screen) {
    const Camera* camera = Camera::main();
    if (!camera) {
        return std::nullopt;
    }
    const Vec2 world = camera->ScreenToWorldPoint(screen);
    Collider2D* hit = engine.physics().OverlapPoint(world);
    return ScreenHit{world, hit ? &hit->gameObject() : nullptr};
}

GameObject* ObjectAtScreen(Engine& engine, Vec2 screen) {
    const std::optional<ScreenHit> hit = HitAtScreen(engine, screen);
    return hit ? hit->object : nullptr;
}

GameObject* ObjectUnderPointer(Engine& engine) {
    return ObjectAtScreen(engine, engine.input().mousePosition());
}

}  // namespace engine
