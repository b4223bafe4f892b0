#pragma once

#include <SDL2/SDL.h>

namespace engine::sdl {

// A window's software frame is often 32-bit pixels with an unused byte (X11's depth-24 visuals,
// SDL's dummy framebuffer). SDL's fills and its modulating blends write that byte as 0, its
// plain copies as 255: captures that read the byte as alpha (xwd's 32-bit images) then show
// every coloured text and the background as holes. Sets the byte opaque within `area` (the
// whole frame when null) of the frame just drawn; does nothing on other renderers and targets.
void MakeFrameOpaque(SDL_Renderer& renderer, const SDL_Rect* area = nullptr);

}  // namespace engine::sdl
