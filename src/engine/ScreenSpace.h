#pragma once

#include "engine/Math.h"

namespace engine {

class Camera;
class World;

// Screen pixels have a top-left origin and y down; world and canvas units have y up.
struct ViewMapping {
    Vec2 centre;                // the world (or canvas) point at the screen centre
    float pixelsPerUnit = 100;  // screen pixels per world (or canvas) unit
    int width = 1920;           // screen pixels
    int height = 1080;

    Vec2 ToScreen(Vec2 world) const {
        return {float(width) * 0.5f + (world.x - centre.x) * pixelsPerUnit,
                float(height) * 0.5f - (world.y - centre.y) * pixelsPerUnit};
    }
    Vec2 ToWorld(Vec2 screen) const {
        return {centre.x + (screen.x - float(width) * 0.5f) / pixelsPerUnit,
                centre.y - (screen.y - float(height) * 0.5f) / pixelsPerUnit};
    }
};

// The interface canvas: 1920x1080 reference units (10.8 canvas units high), centred on the
// screen and scaled to its height; where the main camera keeps a view's width (Camera::FitView)
// the canvas keeps its width at that aspect too.
inline constexpr float kCanvasHalfHeight = 5.4f;
inline constexpr float kWideAspect = 16.0f / 9.0f;

// The orthographic size that shows a view `halfHeight` high at `aspect`: its height on
// screens at least that wide, its whole width (and more height) on narrower ones.
float FittedHalfHeight(float halfHeight, float aspect, int width, int height);

ViewMapping CameraMapping(const Camera& camera, int width, int height);
// Fitted as the world's main camera is (none: no fit).
ViewMapping CanvasMapping(const World* world, int width, int height);

}  // namespace engine
