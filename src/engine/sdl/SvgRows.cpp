/*
 * Finds the root tag of an SVG text, checks that its geometry is plain enough to cut, and writes
 * documents that show just some rows of the picture. SvgRows::Of parses once and gives up at the
 * first thing it cannot follow; Band then rebuilds only the root tag around the unchanged rest of
 * the text. The source is held as a view, not a copy, so it must outlive the SvgRows.
 */
#include "engine/sdl/SvgRows.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/CharsFloat.h"

namespace engine::sdl {
namespace {

// Scale in a band is kept this much under the whole picture's, so rounding never makes the
// band a pixel wider than the picture.
constexpr float kUnderScale = 1e-6f;

// The cast matters: std::isspace is undefined for negative values, which UTF-8 bytes become where
// char is signed.
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The number must fill the text once outer spaces and one "px" are gone: " 120px " gives 120,
// while "50%", "10em", zero and negative sizes fail.
bool ParseNumber(std::string_view text, float& value) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (text.ends_with("px")) {
        text.remove_suffix(2);
    }
    const auto [end, error] = FloatFromChars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

// "x y w h", separated by spaces or commas.
bool ParseViewBox(std::string_view text, float (&values)[4]) {
    // Each number is read from where the one before ended, so "0,0 100 50" gives {0, 0, 100, 50};
    // a fifth value fails.
    const char* p = text.data();
    const char* end = p + text.size();
    for (float& v : values) {
        while (p < end && (IsSpace(*p) || *p == ',')) {
            ++p;
        }
        const auto [next, error] = FloatFromChars(p, end, v);
        if (error != std::errc()) {
            return false;
        }
        p = next;
    }
    while (p < end && (IsSpace(*p) || *p == ',')) {
        ++p;
    }
    return p == end && values[2] > 0 && values[3] > 0;
}

// Percentages resolve against the viewport, which a band narrows; inside gradients (bounding
// box units) they do not.
bool PercentagesOnlyInGradients(std::string_view source) {
    // In user-space units a gradient's percentages follow the viewport too, so this word anywhere
    // refuses the picture.
    if (source.find("userSpaceOnUse") != std::string_view::npos) {
        return false;
    }
    for (std::size_t at = source.find('%'); at != std::string_view::npos;
         at = source.find('%', at + 1)) {
        // The nearest '<' before the sign gives the tag it belongs to: offset="50%" on a stop
        // passes, width="100%" on a rect does not.
        const std::size_t open = source.rfind('<', at);
        if (open == std::string_view::npos) {
            return false;
        }
        const std::string_view tag = source.substr(open + 1);
        if (!tag.starts_with("linearGradient") && !tag.starts_with("radialGradient") &&
            !tag.starts_with("stop")) {
            return false;
        }
    }
    return true;
}

std::string Number(float v) {
    // Nine significant digits bring a float back exactly, so printing does not move a band's
    // edges.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

}  // namespace

std::optional<SvgRows> SvgRows::Of(std::string_view source) {
    SvgRows rows;
    rows.source_ = source;
    std::size_t at = source.find("<svg");
    while (at != std::string_view::npos && at + 4 < source.size() && !IsSpace(source[at + 4])) {
        at = source.find("<svg", at + 4);
    }
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // A '>' inside a quoted value is found too early; the closing quote then lies past it and the
    // loop below refuses the root.
    const std::size_t close = source.find('>', at);
    if (close == std::string_view::npos || source[close - 1] == '/') {
        return std::nullopt;
    }
    rows.tagBegin_ = at;
    rows.tagEnd_ = close + 1;
    bool haveWidth = false, haveHeight = false, haveViewBox = false;
    std::size_t p = at + 4;
    while (p < close) {
        while (p < close && IsSpace(source[p])) {
            ++p;
        }
        if (p >= close) {
            break;
        }
        const std::size_t nameBegin = p;
        while (p < close && source[p] != '=' && !IsSpace(source[p])) {
            ++p;
        }
        const std::string_view name = source.substr(nameBegin, p - nameBegin);
        if (name.empty()) {
            return std::nullopt;
        }
        while (p < close && IsSpace(source[p])) {
            ++p;
        }
        if (p >= close || source[p] != '=') {
            return std::nullopt;
        }
        ++p;
        while (p < close && IsSpace(source[p])) {
            ++p;
        }
        if (p >= close || (source[p] != '"' && source[p] != '\'')) {
            return std::nullopt;
        }
        const char quote = source[p++];
        const std::size_t valueEnd = source.find(quote, p);
        if (valueEnd == std::string_view::npos || valueEnd >= close) {
            return std::nullopt;
        }
        const std::string_view value = source.substr(p, valueEnd - p);
        if (value.find('<') != std::string_view::npos) {
            return std::nullopt;  // not XML: whatever reads it, the bands could not follow
        }
        p = valueEnd + 1;
        if (name == "width") {
            haveWidth = ParseNumber(value, rows.width_);
        } else if (name == "height") {
            haveHeight = ParseNumber(value, rows.height_);
        } else if (name == "viewBox") {
            float v[4];
            haveViewBox = ParseViewBox(value, v);
            rows.viewX_ = v[0];
            rows.viewY_ = v[1];
            rows.viewWidth_ = v[2];
            rows.viewHeight_ = v[3];
        } else if (name == "preserveAspectRatio") {
            return std::nullopt;  // the band would be placed by other rules
        } else {
            // Copied as written, quotes included, so namespaces and inherited styles still reach
            // the shapes in a band.
            rows.otherAttributes_ += ' ';
            rows.otherAttributes_ += source.substr(nameBegin, p - nameBegin);
        }
    }
    if (!haveWidth || !haveHeight || !haveViewBox) {
        return std::nullopt;
    }
    // A viewBox of another shape than the root is centred in it: bands would not line up.
    const float sx = rows.width_ / rows.viewWidth_, sy = rows.height_ / rows.viewHeight_;
    // The tolerance is relative: 200x100 over a 100x50 viewBox gives scales 2 and 2 and passes;
    // over 100x100 it gives 2 and 1 and is refused.
    if (std::abs(sx - sy) > 1e-4f * std::max(sx, sy) || !PercentagesOnlyInGradients(source)) {
        return std::nullopt;
    }
    return rows;
}

std::string SvgRows::Band(float scale, int firstRow, int rows) const {
    // Root pixels of the band, a hair taller than the rows, so the band's scale is a hair
    // under the picture's.
    const float top = float(firstRow) / scale;
    // With root height 100, viewBox height 50 and scale 2, rows 40 to 59 start at root pixel 20
    // and are about 10 high, which is 10 and 5 in viewBox units.
    const float height = float(rows) / scale * (1 + kUnderScale);
    const float viewPerPixel = viewHeight_ / height_;
    std::string out;
    out.reserve(source_.size() + 64);
    out.append(source_.substr(0, tagBegin_));
    out += "<svg";
    out += otherAttributes_;
    // Height and viewBox height shrink by the same factor while the width stays whole, so both
    // axes keep one scale and the band is not centred or shifted.
    out += " width=\"" + Number(width_) + "\" height=\"" + Number(height) + "\" viewBox=\"" +
           Number(viewX_) + ' ' + Number(viewY_ + top * viewPerPixel) + ' ' + Number(viewWidth_) +
           ' ' + Number(height * viewPerPixel) + "\">";
    out.append(source_.substr(tagEnd_));
    return out;
}

}  // namespace engine::sdl
