#pragma once

#include <cstddef>
#include <span>

#include <SDL2/SDL.h>

#include "engine/Math.h"
#include "engine/sdl/Painter.h"

namespace engine::sdl {

// What of the last frame drawn the next one has to draw again. Drawn clipped to `area` on top
// of the last frame, the next frame's pixels are byte for byte those of drawing it whole: SDL's
// software renderer samples a scaled copy differently once the clip cuts it, so the area grows
// to take in every such copy it touches (a copy at its raster's own size, or turned, is copied
// exactly under any clip), and the redraw starts at an opaque copy covering the whole area.
struct DirtyArea {
    bool whole = true;      // draw the frame whole
    SDL_Rect area{};        // else the pixels to draw again; empty: none
    std::size_t first = 0;  // the first copy to draw: one covering `area`, or 0 after a clear
    bool clear = true;      // fill `area` with the screen's colour first
};

// Compares the copies drawn last with those of the next frame on a screen of `width` by
// `height` pixels (the same size and colour as the last one). Whole when the area would be more
// than half the screen.
DirtyArea FindDirtyArea(std::span<const TextureCopy> drawn, std::span<const TextureCopy> next,
                        int width, int height);

// Draws `copies` again inside the area only, on what the target shows.
void RedrawArea(SDL_Renderer& renderer, std::span<const TextureCopy> copies, const DirtyArea& dirty,
                SDL_Color background);

}  // namespace engine::sdl
