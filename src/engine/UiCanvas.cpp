/*
 * Converts screen pixels to canvas units and tests canvas points against a button in the button's
 * own local space, where its size needs no scaling or turning.
 */
#include "engine/UiCanvas.h"

#include <cmath>

#include "engine/Render.h"

namespace engine {

Vec2 ScreenToCanvas(Vec2 screen, int screenWidth, int screenHeight) {
    // At 1080 pixels high a unit is 100 pixels; without a positive height it is 1, which avoids
    // dividing by zero.
    const float unit = screenHeight > 0 ? float(screenHeight) / kCanvasHeight : 1.0f;
    return {(screen.x - float(screenWidth) * 0.5f) / unit,
            (float(screenHeight) * 0.5f - screen.y) / unit};
}

bool ButtonContains(const UIButton& button, Vec2 canvasPoint) {
    const Vec2 local = button.transform().InverseTransformPoint(canvasPoint);
    return std::fabs(local.x) <= button.size.x * 0.5f && std::fabs(local.y) <= button.size.y * 0.5f;
}

}  // namespace engine
