/*
 * Loads a picture into one fixed pixel layout, so that brightness can be read with plain shifts.
 */
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

namespace support {

engine::sdl::UniqueSurface LoadScreenshot(const std::filesystem::path& file) {
    engine::sdl::UniqueSurface loaded(IMG_Load(file.c_str()));
    EXPECT_NE(loaded, nullptr) << file;
    if (!loaded) {
        return nullptr;
    }
    return engine::sdl::UniqueSurface(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

int Brightness(const SDL_Surface& picture, int x, int y) {
    // Pitch is in bytes, so a quarter of it is the row's stride in 32-bit pixels, padding
    // included.
    const Uint32 p = static_cast<const Uint32*>(picture.pixels)[y * (picture.pitch / 4) + x];
    return int((p >> 16) & 0xff) + int((p >> 8) & 0xff) + int(p & 0xff);
}

}  // namespace support
