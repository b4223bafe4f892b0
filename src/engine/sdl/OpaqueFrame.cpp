#include "engine/sdl/OpaqueFrame.h"

#include <algorithm>
#include <cstddef>

namespace engine::sdl {
namespace {

// The software renderer draws a window into the window's own surface; GL windows have none.
// The queued copies land in it first, and the renderer holds the surface the window has.
SDL_Surface* SoftwareWindowFrame(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0 ||
        SDL_GetRenderTarget(&renderer) != nullptr) {
        return nullptr;
    }
    SDL_Window* window = SDL_RenderGetWindow(&renderer);
    if (!window) {
        return nullptr;
    }
    SDL_RenderFlush(&renderer);
    return SDL_GetWindowSurface(window);
}

}  // namespace

void MakeFrameOpaque(SDL_Renderer& renderer, const SDL_Rect* area) {
    SDL_Surface* frame = SoftwareWindowFrame(renderer);
    if (!frame || frame->format->BytesPerPixel != 4 || frame->format->Amask != 0) {
        return;
    }
    const SDL_PixelFormat& f = *frame->format;
    const Uint32 unused = ~(f.Rmask | f.Gmask | f.Bmask);
    if (unused == 0) {
        return;
    }
    const SDL_Rect whole{0, 0, frame->w, frame->h};
    SDL_Rect part = whole;
    if (area && !SDL_IntersectRect(area, &whole, &part)) {
        return;
    }
    if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) {
        return;
    }
    for (int y = part.y; y < part.y + part.h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) +
                                                std::ptrdiff_t(y) * frame->pitch) +
                      part.x;
        std::for_each(row, row + part.w, [unused](Uint32& pixel) { pixel |= unused; });
    }
    if (SDL_MUSTLOCK(frame)) {
        SDL_UnlockSurface(frame);
    }
}

}  // namespace engine::sdl
