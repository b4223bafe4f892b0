#pragma once
// The driver's screenshots read back, for tests that look at what the player sees.

#include <filesystem>

#include "engine/sdl/SdlHandles.h"

namespace support {

// The PNG as 32-bit ARGB pixels (a failure, and null, when it cannot be read).
engine::sdl::UniqueSurface LoadScreenshot(const std::filesystem::path& file);

// Red + green + blue of a pixel of a LoadScreenshot picture: 0 to 765.
int Brightness(const SDL_Surface& picture, int x, int y);

}  // namespace support
