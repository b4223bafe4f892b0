#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Native size of an SVG (width/height attributes, px) or PNG file, without rasterizing it.
bool ReadImageSize(const std::filesystem::path& file, int& width, int& height, std::string& error);
// The same for an SVG document's text (its root element is enough).
bool ReadSvgSize(std::string_view text, int& width, int& height, std::string& error);

}  // namespace engine
