#include "app/ScreenPlacement.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"

namespace app {
namespace {

engine::Vec2 ColliderCentreLocal(const engine::Collider2D& collider) {
    engine::Vec2 centre = collider.offset;
    if (auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(&collider);
        polygon && !polygon->points.empty()) {
        engine::Vec2 sum;
        for (engine::Vec2 p : polygon->points) {
            sum = sum + p;
        }
        centre = centre + sum * (1.0f / float(polygon->points.size()));
    }
    return centre;
}

bool IsInterfaceElement(const engine::GameObject& object) {
    return object.GetComponent<engine::UIButton>() || object.GetComponent<engine::UIImage>() ||
           object.GetComponent<engine::UIText>();
}

// The interface canvas: 1920x1080 reference units centred on the screen, scaled to its height,
// y up like the world.
engine::Vec2 CanvasToScreen(engine::Vec2 canvas, int width, int height) {
    const float pixelsPerUnit = float(height) / 10.8f;
    return {float(width) * 0.5f + canvas.x * pixelsPerUnit,
            float(height) * 0.5f - canvas.y * pixelsPerUnit};
}

}  // namespace

std::optional<engine::Vec2> ScreenCentre(engine::Engine& engine, const engine::GameObject& object) {
    if (IsInterfaceElement(object) && !object.GetComponent<engine::Collider2D>()) {
        return CanvasToScreen(object.transform().position().xy(), engine.screenWidth(),
                              engine.screenHeight());
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return std::nullopt;
    }
    engine::Vec2 world = object.transform().position().xy();
    if (auto* collider = object.GetComponent<engine::Collider2D>()) {
        world = object.transform().TransformPoint(ColliderCentreLocal(*collider));
    }
    return camera->WorldToScreenPoint(world);
}

}  // namespace app
