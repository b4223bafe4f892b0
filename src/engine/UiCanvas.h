#pragma once
// The screen-space interface's reference canvas: 10.8 units high (1080 reference pixels at
// 100 px a unit), centred on the screen, y up; element positions are canvas units.

#include "engine/Math.h"

namespace engine {

class UIButton;

constexpr float kCanvasHeight = 10.8f;

Vec2 ScreenToCanvas(Vec2 screen, int screenWidth, int screenHeight);
// The button's rectangle (its size, through its transform) holds the canvas point.
bool ButtonContains(const UIButton& button, Vec2 canvasPoint);

}  // namespace engine
