#pragma once
// Where interface elements sit on screen: the pointer's hit test and the driver's `tap NAME`.

#include "engine/Math.h"

namespace engine {

class Component;
enum class TextAnchor;

// An element's rectangle in canvas units: centred on its object's position, `size` times the
// object's world scale, turned by its world rotation (degrees, counter-clockwise).
struct UIRect {
    Vec2 centre;
    Vec2 size;
    float rotation = 0;
};

// From a text block's anchor point to the block's centre, for a block of `size` (y up).
Vec2 AnchorToCentre(TextAnchor anchor, Vec2 size);

// True for UIImage, UIText and UIButton.
bool IsUIElement(const Component& component);

// The rectangle of a UIButton (its size), a UIImage (its size, or the sprite's native size) or
// a UIText (an estimate from its font size and text, placed by its anchor). False for other
// components.
bool UIElementRect(const Component& element, UIRect& rect);

// Whether a screen point (pixels, top-left origin) lies inside the element's rectangle on a
// screen of that size.
bool UIElementContains(const Component& element, Vec2 screenPx, int screenW, int screenH);

// The centre of the element's rectangle in screen pixels.
Vec2 UIElementScreenCentre(const Component& element, int screenW, int screenH);

}  // namespace engine
