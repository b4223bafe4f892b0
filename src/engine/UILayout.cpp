/*
 * Works out where interface elements sit on the canvas and whether a screen point falls on one.
 * UIElementRect is the core: it takes a size by component type, then applies the object's world
 * scale, rotation and position. The hit test and the screen centre both start from that rectangle
 * and use CanvasMapping to pass between pixels and canvas units. Nothing is cached, so each call
 * reads the transform afresh.
 */
#include "engine/UILayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/Render.h"
#include "engine/ScreenSpace.h"

namespace engine {
namespace {

// Average advance of DejaVu Sans glyphs relative to the line height, for estimates only.
constexpr float kAverageAdvance = 0.5f;

// Code points of the longest line; the estimate needs no font.
Vec2 EstimateTextBlock(std::string_view text, float lineHeight, float wrapWidth) {
    int lines = 1;
    int longest = 0;
    int current = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts once.
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++current;
        }
    }
    longest = std::max(longest, current);
    float width = float(longest) * lineHeight * kAverageAdvance;
    // With 30 code points at line height 0.4 the width is 6; a wrapWidth of 2.5 gives ceil(2.4) =
    // 3, so two lines are added and the block becomes 2.5 by 1.2.
    if (wrapWidth > 0 && width > wrapWidth) {
        lines += int(std::ceil(width / wrapWidth)) - 1;
        width = wrapWidth;
    }
    return {width, float(lines) * lineHeight};
}

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Relies on the anchors being numbered row by row from the upper left. For a 4 by 2 block, index 0
// gives (2, -1): the centre lies right of and below the anchor.
Vec2 AnchorToCentre(TextAnchor anchor, Vec2 size) {
    const int index = int(anchor);
    const int column = index % 3;  // left, centre, right
    const int row = index / 3;     // upper, middle, lower
    return {(1 - column) * size.x * 0.5f, (row - 1) * size.y * 0.5f};
}

bool IsUIElement(const Component& component) {
    return dynamic_cast<const UIButton*>(&component) || dynamic_cast<const UIImage*>(&component) ||
           dynamic_cast<const UIText*>(&component);
}

bool UIElementRect(const Component& element, UIRect& rect) {
    const Transform& t = element.transform();
    const Vec3 scale = t.lossyScale();
    const Vec2 position = t.position().xy();
    Vec2 size;
    Vec2 offset;
    if (auto* button = dynamic_cast<const UIButton*>(&element)) {
        size = button->size;
    } else if (auto* image = dynamic_cast<const UIImage*>(&element)) {
        size = image->size;
        // A zero in either dimension selects the sprite's size for both.
        if ((size.x == 0 || size.y == 0) && image->sprite) {
            size = image->sprite->worldSize();
        }
    } else if (auto* text = dynamic_cast<const UIText*>(&element)) {
        size = EstimateTextBlock(text->text, text->fontSize, text->wrapWidth);
        offset = AnchorToCentre(text->anchor, size);
    } else {
        return false;
    }
    // Mirrored objects have negative scale; the hit test needs positive extents.
    const Vec2 s{std::abs(scale.x), std::abs(scale.y)};
    rect.rotation = t.rotation();
    rect.size = {size.x * s.x, size.y * s.y};
    rect.centre = position + Rotate({offset.x * s.x, offset.y * s.y}, rect.rotation);
    return true;
}

bool UIElementContains(const Component& element, Vec2 screenPx, int screenW, int screenH) {
    UIRect rect;
    if (!UIElementRect(element, rect)) {
        return false;
    }
    const Vec2 canvas = CanvasMapping(element.world(), screenW, screenH).ToWorld(screenPx);
    // Turning the point back by the rectangle's rotation lets plain half-size comparisons do,
    // edges included. For a 4 by 2 rectangle turned 90 degrees, a point 1.5 above the centre
    // becomes (1.5, 0) and is inside.
    const Vec2 local = Rotate(canvas - rect.centre, -rect.rotation);
    return std::abs(local.x) <= rect.size.x * 0.5f && std::abs(local.y) <= rect.size.y * 0.5f;
}

Vec2 UIElementScreenCentre(const Component& element, int screenW, int screenH) {
    UIRect rect;
    if (!UIElementRect(element, rect)) {
        // Components without a rectangle fall back to their object's position.
        rect.centre = element.transform().position().xy();
    }
    return CanvasMapping(element.world(), screenW, screenH).ToScreen(rect.centre);
}

}  // namespace engine
