/*
 * Converts between screen pixels and world or canvas units, keeps a fitted camera's size matched
 * to the screen, and handles per-object materials and button bindings. Both mappings take their
 * scale from a half height, and both fits go through FittedHalfHeight, so canvas and world widen
 * alike on narrow screens. FitView stores the wanted view, then ApplyFit derives orthographicSize
 * from it.
 */
#include "engine/Render.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/ScreenSpace.h"
#include "engine/Services.h"
#include "engine/World.h"

namespace engine {
namespace {

struct ScreenSize {
    int width = 1920;
    int height = 1080;
};

ScreenSize CurrentScreen(const Services* services) {
    if (services) {
        return {services->screenWidth(), services->screenHeight()};
    }
    return {};
}

}  // namespace

float FittedHalfHeight(float halfHeight, float aspect, int width, int height) {
    // A screen without area has no aspect to divide by, so the height comes back unfitted.
    if (width <= 0 || height <= 0) {
        return halfHeight;
    }
    const float screenAspect = float(width) / float(height);
    // On a 1024x768 screen, 5.4 at 16:9 becomes 5.4 * 1.778 / 1.333 = 7.2, which keeps the half
    // width at 9.6.
    return screenAspect >= aspect ? halfHeight : halfHeight * aspect / screenAspect;
}

ViewMapping CameraMapping(const Camera& camera, int width, int height) {
    ViewMapping m;
    m.centre = camera.transform().position().xy();
    // A size of zero or less falls back to 5.4, which keeps the division below finite; at height
    // 1080 that gives 100 pixels per unit.
    const float halfHeight = camera.orthographicSize > 0 ? camera.orthographicSize : 5.4f;
    m.pixelsPerUnit = float(height) / (2 * halfHeight);
    m.width = width;
    m.height = height;
    return m;
}

ViewMapping CanvasMapping(const World* world, int width, int height) {
    // The canvas fits the screen as the main camera does: a button laid over a picture of the
    // world stays on it.
    const Camera* camera = world ? world->mainCamera() : nullptr;
    const float aspect = camera ? camera->fitAspect : 0;
    const float halfHeight =
        aspect > 0 ? FittedHalfHeight(kCanvasHalfHeight, aspect, width, height) : kCanvasHalfHeight;
    ViewMapping m;
    m.pixelsPerUnit = float(height) / (2 * halfHeight);
    m.width = width;
    m.height = height;
    return m;
}

void Camera::OnEnable() {
    if (World* own = world()) {
        own->SetMainCamera(this);
    }
}

void Camera::OnDisable() {
    World* own = world();
    // Another camera may have been enabled since and taken over as main; disabling this one must
    // not clear it.
    if (own && own->mainCamera() == this) {
        own->SetMainCamera(nullptr);
    }
}

void Camera::Awake() {
    // A nonzero fitHalfHeight_ means FitView has already run. Fitting again would start from the
    // widened orthographicSize, turning 7.2 into 9.6 on a 4:3 screen.
    if (fitAspect > 0 && fitHalfHeight_ == 0) {
        FitView(orthographicSize, fitAspect);
    }
}

void Camera::FitView(float halfHeight, float aspect) {
    fitHalfHeight_ = halfHeight;
    fitAspect = aspect;
    const ScreenSize s = CurrentScreen(context());
    ApplyFit(s.width, s.height);
}

void Camera::ApplyFit(int width, int height) {
    if (fitHalfHeight_ > 0 && fitAspect > 0) {
        // Starts from the stored height, not the current size, so repeated screen changes don't
        // compound.
        orthographicSize = FittedHalfHeight(fitHalfHeight_, fitAspect, width, height);
    }
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const ScreenSize s = CurrentScreen(context());
    return CameraMapping(*this, s.width, s.height).ToWorld(screen);
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    const ScreenSize s = CurrentScreen(context());
    return CameraMapping(*this, s.width, s.height).ToScreen(world);
}

// Leaves ownsCopy_ false even when the source owns its material, so the first material() call here
// clones instead of editing the source's.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      sharedMaterial(other.sharedMaterial),
      size(other.size),
      sortingOrder(other.sortingOrder) {}

Material& MeshRenderer::material() {
    if (!ownsCopy_) {
        // The clone replaces sharedMaterial itself, so activeMaterial() returns it from then on.
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                        : std::make_shared<Material>();
        ownsCopy_ = true;
    }
    return *sharedMaterial;
}

void UIButton::Click() {
    if (!interactable) {
        return;
    }
    // The binding is looked up by name on each click, so a broken one shows up only here, as a
    // logged error.
    auto fail = [this](const std::string& why) {
        if (Services* services = context()) {
            services->log().Error("button " + gameObject().name() + ": " + why);
        }
    };
    GameObject* object = target.get();
    if (!object) {
        fail("no target");
        return;
    }
    Component* receiver = object->GetComponentByTypeName(component);
    if (!receiver) {
        fail("target " + object->name() + " has no component " + component);
        return;
    }
    const Method* m = receiver->type().FindMethod(method);
    if (!m) {
        fail(component + " has no method " + method);
        return;
    }
    m->call(*receiver, MessageArg{});
}

}  // namespace engine
