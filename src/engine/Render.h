#pragma once

#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ScreenSpace.h"

namespace engine {

// Orthographic camera. The one last enabled is its world's main camera (World::mainCamera) until
// it is disabled; a scene holds one.
class Camera : public Component {
public:
    float orthographicSize = 5.4f;  // half the visible height, world units
    Color backgroundColor{0, 0, 0, 1};
    // Scene setting: above 0, the camera wakes fitted (FitView) to its orthographicSize at
    // this aspect. 0 keeps the size as set.
    float fitAspect = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Keeps a view `halfHeight` high at `aspect` whole on every screen: sets orthographicSize
    // for the current screen now, and the engine sets it again whenever the screen changes
    // size.
    void FitView(float halfHeight, float aspect = kWideAspect);
    // The fit for a screen of that size; nothing for a camera without one.
    void ApplyFit(int width, int height);
    // Screen pixels (top-left origin) <-> world, for the current screen size.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;

private:
    float fitHalfHeight_ = 0;  // 0: no fit
};

// Draws a sprite centred on its object, scaled by the world scale. size (world units) of 0
// uses the sprite's native size.
class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color;
    int sortingOrder = 0;
    Vec2 size{0, 0};
    bool flipX = false;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

// UTF-8 text in world space; '\n' breaks lines; wrapWidth (world units, 0 = none) wraps words.
class TextMesh : public Component {
public:
    std::string text;
    float characterSize = 0.5f;  // line height, world units
    Color color{0, 0, 0, 1};
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    int sortingOrder = 100;
    float wrapWidth = 0;
    bool bold = false;
};

// A textured quad of `size` world units drawn with a material.
class MeshRenderer : public Component {
public:
    MaterialRef sharedMaterial;
    Vec2 size{1, 1};
    int sortingOrder = 0;

    MeshRenderer() = default;
    // A copy draws with the same material until it takes its own copy in turn.
    MeshRenderer(const MeshRenderer& other);
    MeshRenderer& operator=(const MeshRenderer&) = delete;
    // The object's own copy of the material, made on first use.
    Material& material();
    const Material* activeMaterial() const { return sharedMaterial.get(); }

private:
    bool ownsCopy_ = false;
};

// Screen-space interface. Elements sit in a 1920x1080 reference canvas centred on the screen
// and scaled to its height, or fitted as the main camera is fitted (one canvas unit = one world
// unit of a 5.4 camera, fitted alike); they draw above the world in sortingOrder.
class UIImage : public Component {
public:
    SpriteRef sprite;
    Color color;
    Vec2 size{0, 0};  // canvas units; 0 = native
    int sortingOrder = 0;
};

class UIText : public Component {
public:
    std::string text;
    float fontSize = 0.5f;  // canvas units
    Color color{0, 0, 0, 1};
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    int sortingOrder = 100;
    float wrapWidth = 0;
};

// A button: a rectangle that, pressed and released inside while interactable, runs
// `method` on the component `component` of the object `target` (a path in the scene).
class UIButton : public Component {
public:
    bool interactable = true;
    Vec2 size{2, 1};  // canvas units
    ObjectRef target;
    std::string component;
    std::string method;
    Color disabledTint{0.6f, 0.6f, 0.6f, 1};

    void Click();  // runs the binding if interactable
};

}  // namespace engine
