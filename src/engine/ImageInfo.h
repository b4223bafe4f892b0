#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Native size of an SVG (width/height attributes, px) or PNG file, without rasterizing it.
bool ReadImageSize(const std::filesystem::path& file, int& width, int& height, std::string& error);

}  // namespace engine
