/*
 * Finds the screen point that stands for an object. A collider wins: its centre goes through the
 * object's transform and the main camera. Without one, an interface element is placed by its
 * layout before any camera is looked up; anything else falls back to the object's position. Where
 * a camera is needed and there is no main one, the result is empty.
 */
#include "app/ScreenPlacement.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/UILayout.h"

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
        // Mean of the corners plus the offset, in local space: corners (0,0), (2,0), (2,2), (0,2)
        // sum to (4,4), times 1/4 is (1,1); with offset (1,0) the centre is (2,1). The empty test
        // above keeps the divisor from being 0.
        centre = centre + sum * (1.0f / float(polygon->points.size()));
    }
    return centre;
}

// The element a press would hit: a button before the picture or text that shows it.
const engine::Component* InterfaceElement(const engine::GameObject& object) {
    if (auto* button = object.GetComponent<engine::UIButton>()) {
        return button;
    }
    for (const auto& component : object.components()) {
        if (engine::IsUIElement(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace

std::optional<engine::Vec2> ScreenCentre(engine::Engine& engine, const engine::GameObject& object) {
    const auto* collider = object.GetComponent<engine::Collider2D>();
    if (!collider) {
        if (const engine::Component* element = InterfaceElement(object)) {
            return engine::UIElementScreenCentre(*element, engine.screenWidth(),
                                                 engine.screenHeight());
        }
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return std::nullopt;
    }
    engine::Vec2 world = object.transform().position().xy();
    if (collider) {
        world = object.transform().TransformPoint(ColliderCentreLocal(*collider));
    }
    return camera->WorldToScreenPoint(world);
}

}  // namespace app
