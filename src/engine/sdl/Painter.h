#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/Armature.h"
#include "engine/Render.h"
#include "engine/ScreenSpace.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"

namespace engine::sdl {

// One texture copy of a frame, as SDL is asked for it. Two frames with the same copies of the
// same textures look the same.
struct TextureCopy {
    SDL_Texture* texture = nullptr;
    int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;  // used when `part`
    float x = 0, y = 0, w = 0, h = 0;                        // target, screen pixels
    double angle = 0;                                        // clockwise degrees, when `turned`
    float pivotX = 0, pivotY = 0;                            // used when `pivoted`
    int flip = SDL_FLIP_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool part = false, turned = false, pivoted = false;
    friend bool operator==(const TextureCopy&, const TextureCopy&) = default;
};

// Makes the copies of a frame on a renderer.
void DrawCopies(SDL_Renderer& renderer, std::span<const TextureCopy> copies);

// Turns the items of a draw list into texture copies through a view (the camera, or the
// canvas for interface elements). Items that fall wholly outside the screen cost no raster.
class Painter {
public:
    Painter(SpriteCache& sprites, TextCache& texts) : sprites_(sprites), texts_(texts) {}

    // Appends the item's copies to `out`.
    void Draw(const DrawItem& item, const ViewMapping& view, std::vector<TextureCopy>& out);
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

    void Add(TextureCopy copy, Color color);

    SpriteCache& sprites_;
    TextCache& texts_;
    std::vector<Armature::SlotPose> slots_;
    long drawCalls_ = 0;
    std::vector<TextureCopy>* out_ = nullptr;
    bool prefetching_ = false;
    float prefetchMostPixels_ = 0;
};

}  // namespace engine::sdl
