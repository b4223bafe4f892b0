/*
 * Finds the screen point that stands for an object. A collider takes precedence; without one, an
 * interface element is placed through the canvas layout, and anything else goes through the main
 * camera.
 */
#include "engine/ScreenPlacement.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/UILayout.h"

namespace engine {
namespace {

// Averages the polygon's points and adds the offset: corners (0,0), (2,0), (2,2), (0,2) with
// offset (1,0) give (2,1). Other colliders, and polygons without points, use the offset alone.
Vec2 ColliderCentreLocal(const Collider2D& collider) {
    Vec2 centre = collider.offset;
    if (auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider);
        polygon && !polygon->points.empty()) {
        Vec2 sum;
        for (Vec2 p : polygon->points) {
            sum = sum + p;
        }
        centre = centre + sum * (1.0f / float(polygon->points.size()));
    }
    return centre;
}

// The element a press would hit: a button before the picture or text that shows it.
const Component* InterfaceElement(const GameObject& object) {
    if (auto* button = object.GetComponent<UIButton>()) {
        return button;
    }
    for (const auto& component : object.components()) {
        if (IsUIElement(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace

std::optional<Vec2> ScreenCentre(Engine& engine, const GameObject& object) {
    const auto* collider = object.GetComponent<Collider2D>();
    if (!collider) {
        if (const Component* element = InterfaceElement(object)) {
            return UIElementScreenCentre(*element, engine.screenWidth(), engine.screenHeight());
        }
    }
    const Camera* camera = engine.world().mainCamera();
    // Only the world route needs a camera; interface elements have already returned above.
    if (!camera) {
        return std::nullopt;
    }
    Vec2 world = object.transform().position().xy();
    if (collider) {
        // The centre is in the object's local space, so it goes through the transform before the
        // camera maps it.
        world = object.transform().TransformPoint(ColliderCentreLocal(*collider));
    }
    return camera->WorldToScreenPoint(world);
}

}  // namespace engine
