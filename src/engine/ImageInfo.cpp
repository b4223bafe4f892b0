/*
 * Finds the pixel size of an SVG or PNG picture from the first bytes of its file, without decoding
 * the picture. ReadImageSize picks a reader by the file's extension: the SVG one hands the start
 * of the text to ReadSvgSize, which looks for attributes in the root tag, and the PNG one reads
 * fixed offsets of the header. Both paths pass Holdable before a size is narrowed to int. The
 * width and height outputs count only when the result is true; otherwise the error text tells why.
 */
#include "engine/ImageInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/CharsFloat.h"

namespace engine {
namespace {

// The root element's attributes sit near the top; a few kilobytes cover comments and a doctype.
constexpr std::size_t kSvgHeadBytes = 16 * 1024;

// Value of an attribute without its quotes, as a view into the tag's own text. Nothing comes back
// when the attribute is absent, unquoted or lacks its closing quote.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Whitespace must precede the name, so a search for width passes over stroke-width="2" and
        // goes on behind it.
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                           tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') {
            ++p;
        }
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ') {
                ++p;
            }
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char quote = tag[p];
                const std::size_t end = tag.find(quote, p + 1);
                if (end == std::string_view::npos) {
                    return std::nullopt;
                }
                return tag.substr(p + 1, end - p - 1);
            }
            return std::nullopt;
        }
        at += name.size();
    }
    return std::nullopt;
}

// A length in px; absolute units are converted at 96 px per inch, percentages are refused.
std::optional<float> Length(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    float value = 0;
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || !(value > 0)) {
        return std::nullopt;
    }
    std::string_view unit(end, text.data() + text.size() - end);
    while (!unit.empty() && unit.back() == ' ') {
        unit.remove_suffix(1);
    }
    struct Unit {
        std::string_view name;
        float px;
    };
    // Everything hangs on 1 in = 96 px = 72 pt = 2.54 cm, so "36pt" gives 36 * 96 / 72 = 48 px. A
    // unit not listed here, such as "%" or "em", yields no length, and ReadSvgSize then turns to
    // the viewBox.
    static constexpr std::array<Unit, 7> kUnits{{{"", 1},
                                                 {"px", 1},
                                                 {"pt", 96.0f / 72.0f},
                                                 {"pc", 16},
                                                 {"in", 96},
                                                 {"cm", 96.0f / 2.54f},
                                                 {"mm", 96.0f / 25.4f}}};
    for (const Unit& u : kUnits) {
        if (unit == u.name) {
            return value * u.px;
        }
    }
    return std::nullopt;
}

// viewBox "minx miny width height", separated by spaces or commas.
bool ViewBoxSize(std::string_view box, float& width, float& height) {
    std::array<float, 4> v{};
    const char* p = box.data();
    const char* end = box.data() + box.size();
    // The two minimums are parsed only to step over them: "0 0 640,480" gives 640 and 480.
    for (float& value : v) {
        while (p < end && (*p == ' ' || *p == ',')) {
            ++p;
        }
        auto [next, ec] = FloatFromChars(p, end, value);
        if (ec != std::errc()) {
            return false;
        }
        p = next;
    }
    width = v[2];
    height = v[3];
    return width > 0 && height > 0;
}

// Takes doubles because two 32-bit PNG sides can multiply past the range of a signed 64-bit
// integer. Both limits must hold: 16384x4096 is exactly the allowed pixel count and passes,
// 16384x16384 does not.
bool Holdable(double width, double height, std::string& error) {
    if (width <= kMaxImageSide && height <= kMaxImageSide &&
        width * height <= double(kMaxImagePixels)) {
        return true;
    }
    // The cap keeps llround within its range, as an SVG length may be as large as a float can
    // hold.
    error = "a picture of " + std::to_string(std::llround(std::min(width, 1e15))) + "x" +
            std::to_string(std::llround(std::min(height, 1e15))) +
            " px is larger than a texture can hold (at most " + std::to_string(kMaxImageSide) +
            " a side, " + std::to_string(kMaxImagePixels) + " pixels)";
    return false;
}

}  // namespace

bool ReadSvgSize(std::string_view text, int& width, int& height, std::string& error) {
    std::size_t open = text.find("<svg");
    if (open == std::string::npos) {
        error = "no <svg> element";
        return false;
    }
    std::size_t close = text.find('>', open);
    if (close == std::string::npos) {
        error = "unterminated <svg> element";
        return false;
    }
    std::string_view tag = text.substr(open, close - open);
    std::optional<float> w, h;
    if (auto a = Attribute(tag, "width")) {
        w = Length(*a);
    }
    if (auto a = Attribute(tag, "height")) {
        h = Length(*a);
    }
    // Only a side without a usable length is filled from the viewBox: with width and height of
    // "100%" and a viewBox of "0 0 640 480" the size is 640x480.
    if (!w || !h) {
        float bw = 0, bh = 0;
        auto box = Attribute(tag, "viewBox");
        if (!box || !ViewBoxSize(*box, bw, bh)) {
            error = "no width/height in px and no viewBox";
            return false;
        }
        w = w.value_or(bw);
        h = h.value_or(bh);
    }
    // Checked on the rounded values and before the conversion to int, which a huge length would
    // overflow.
    if (!Holdable(std::round(*w), std::round(*h), error)) {
        return false;
    }
    width = int(std::lround(*w));
    height = int(std::lround(*h));
    // A positive length can still round to nothing: 0.4 px becomes 0.
    if (width <= 0 || height <= 0) {
        error = "empty size";
        return false;
    }
    return true;
}

namespace {

bool SvgSize(std::ifstream& in, int& width, int& height, std::string& error) {
    std::string head(kSvgHeadBytes, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // A file shorter than the buffer ends the read early; the resize drops the unused zero bytes.
    head.resize(std::size_t(in.gcount()));
    return ReadSvgSize(head, width, height, error);
}

// PNG stores its numbers high byte first. Shifting byte by byte gives the same result on any host:
// 00 00 02 80 is 640.
std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

bool PngSize(std::ifstream& in, int& width, int& height, std::string& error) {
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1a, '\n'};
    // The byte count comes first, so a truncated file is refused before its header is compared.
    if (in.gcount() != std::streamsize(header.size()) ||
        !std::equal(kSignature.begin(), kSignature.end(), header.begin()) ||
        std::string_view(reinterpret_cast<const char*>(header.data() + 12), 4) != "IHDR") {
        error = "not a PNG file";
        return false;
    }
    const std::uint32_t w = BigEndian32(header.data() + 16);
    const std::uint32_t h = BigEndian32(header.data() + 20);
    if (w == 0 || h == 0) {
        error = "bad PNG size";
        return false;
    }
    if (!Holdable(double(w), double(h), error)) {
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

bool ReadImageSize(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    std::string ext = file.extension().string();
    for (char& c : ext) {
        // The cast matters: tolower is undefined for negative values, which a plain char may hold
        // for non-ASCII bytes.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (ext == ".svg") {
        return SvgSize(in, width, height, error);
    }
    if (ext == ".png") {
        return PngSize(in, width, height, error);
    }
    error = "unsupported image type '" + ext + "'";
    return false;
}

}  // namespace engine
