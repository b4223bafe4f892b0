#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

// Cuts an SVG into bands of rows so several threads can rasterize one large picture. A band is
// the same document with its root's height and viewBox narrowed to the band: shapes, gradients
// and edge coverage come out as in the whole picture.
class SvgRows {
public:
    // nullptr-like when the root is not one this can cut (units other than pixels, no viewBox,
    // an aspect-ratio rule, ...): such a picture is rasterized whole.
    static std::optional<SvgRows> Of(std::string_view source);

    float width() const { return width_; }  // the root's size, in its own pixels
    float height() const { return height_; }
    // The document for `rows` rows from `firstRow` of a raster `scale` raster pixels per root
    // pixel. Rasterized at (whole width, rows) it yields that band, at most a pixel wider or
    // taller from rounding.
    std::string Band(float scale, int firstRow, int rows) const;

private:
    std::string_view source_;
    std::size_t tagBegin_ = 0, tagEnd_ = 0;  // the root's start tag, '<' to '>' inclusive
    std::string otherAttributes_;            // the root's attributes but width, height, viewBox
    float width_ = 0, height_ = 0;
    float viewX_ = 0, viewY_ = 0, viewWidth_ = 0, viewHeight_ = 0;
};

}  // namespace engine::sdl
