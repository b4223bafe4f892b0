#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The largest picture accepted, told by its header before anything is decoded: a side no
// texture of the GPUs SDL drives exceeds, and 256 MB as ARGB (SDL's own pitch arithmetic fails
// past 2 GB). The game's largest picture is the screen's size.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 8192LL * 8192;

// Native size of an SVG (width/height attributes, px) or PNG file, without rasterizing it;
// false for a size beyond the limits above.
bool ReadImageSize(const std::filesystem::path& file, int& width, int& height, std::string& error);
// The same for an SVG document's text (its root element is enough).
bool ReadSvgSize(std::string_view text, int& width, int& height, std::string& error);

}  // namespace engine
