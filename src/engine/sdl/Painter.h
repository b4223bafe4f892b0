#pragma once

#include <string_view>
#include <vector>

#include "engine/Armature.h"
#include "engine/Render.h"
#include "engine/ScreenSpace.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"

namespace engine::sdl {

// Draws the items of a draw list onto a renderer through a view (the camera, or the canvas
// for interface elements). Items that fall wholly outside the screen cost no raster.
class Painter {
public:
    Painter(SDL_Renderer& renderer, SpriteCache& sprites, TextCache& texts)
        : renderer_(renderer), sprites_(sprites), texts_(texts) {}

    void Draw(const DrawItem& item, const ViewMapping& view);
    // Asks for the rasters the item would need if shown, drawing nothing; pictures of more
    // than `mostPixels` are left to be made when shown.
    void Prefetch(const DrawItem& item, const ViewMapping& view, float mostPixels);
    long drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    // An image centred at `centre` (world units of the view), `size` signed: negative mirrors.
    void DrawImage(const Image& image, Vec2 centre, Vec2 size, float rotation, Color color,
                   const ViewMapping& view);
    struct TextStyle {
        float lineHeight;  // view units
        float wrapWidth;   // view units, 0 = none
        bool bold;
        TextAnchor anchor;
        TextAlignment alignment;
        Color color;
    };
    void DrawText(std::string_view text, const TextStyle& style, const Transform& transform,
                  const ViewMapping& view);
    void DrawArmature(const Armature& figure, const ViewMapping& view);

    SDL_Renderer& renderer_;
    SpriteCache& sprites_;
    TextCache& texts_;
    std::vector<Armature::SlotPose> slots_;
    long drawCalls_ = 0;
    bool prefetching_ = false;
    float prefetchMostPixels_ = 0;
};

}  // namespace engine::sdl
