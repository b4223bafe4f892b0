#include "engine/sdl/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/UILayout.h"

namespace engine::sdl {
namespace {

constexpr float kSnapPixels = 1.0f;
constexpr float kTextSnapScale = 0.06f;

Uint8 Channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Half the diagonal: enough to tell whether a turned rectangle can touch the screen.
bool OffScreen(Vec2 centre, float w, float h, const ViewMapping& view) {
    const float r = 0.5f * std::sqrt(w * w + h * h);
    return centre.x + r < 0 || centre.y + r < 0 || centre.x - r > float(view.width) ||
           centre.y - r > float(view.height);
}

struct Texels {
    int w = 0, h = 0;
};

Texels SizeOf(SDL_Texture* texture) {
    Texels size;
    SDL_QueryTexture(texture, nullptr, nullptr, &size.w, &size.h);
    return size;
}

// A raster within a pixel of the wanted size is copied at its own size on whole pixels:
// sharper, and the software renderer's unscaled copy is several times cheaper.
SDL_FRect Snapped(Texels texels, Vec2 centre, float w, float h) {
    const int tw = texels.w, th = texels.h;
    if (std::abs(float(tw) - w) <= kSnapPixels && std::abs(float(th) - h) <= kSnapPixels) {
        w = float(tw);
        h = float(th);
        return {std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), w, h};
    }
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

// A scaled copy reaching past the screen is cut to the part on the screen. SDL's software
// renderer would otherwise scale the whole copy into a temporary surface before clipping it: a
// backfill twice the screen's size cost 15 ms and a 33 MB allocation a frame. The source is
// rounded out to whole texels, so the picture may shift by under a texel at the screen's edge.
bool CutToScreen(Texels texels, const SDL_FRect& dst, const ViewMapping& view, SDL_Rect& src,
                 SDL_FRect& visible) {
    const int tw = texels.w, th = texels.h;
    const bool scaled = std::abs(float(tw) - dst.w) > 0.01f || std::abs(float(th) - dst.h) > 0.01f;
    const float left = std::max(dst.x, 0.0f), top = std::max(dst.y, 0.0f);
    const float right = std::min(dst.x + dst.w, float(view.width));
    const float bottom = std::min(dst.y + dst.h, float(view.height));
    const bool past =
        left > dst.x || top > dst.y || right < dst.x + dst.w || bottom < dst.y + dst.h;
    if (!scaled || !past || right <= left || bottom <= top || tw <= 0 || th <= 0) {
        return false;
    }
    const float perTexelX = dst.w / float(tw), perTexelY = dst.h / float(th);
    const int x0 = std::clamp(int(std::floor((left - dst.x) / perTexelX)), 0, tw - 1);
    const int y0 = std::clamp(int(std::floor((top - dst.y) / perTexelY)), 0, th - 1);
    const int x1 = std::clamp(int(std::ceil((right - dst.x) / perTexelX)), x0 + 1, tw);
    const int y1 = std::clamp(int(std::ceil((bottom - dst.y) / perTexelY)), y0 + 1, th);
    src = {x0, y0, x1 - x0, y1 - y0};
    visible = {std::floor(left), std::floor(top), std::ceil(right) - std::floor(left),
               std::ceil(bottom) - std::floor(top)};
    return true;
}

// A copy turned by quarter turns, or mirrored, covers exactly its turned rectangle. One wholly
// beside the screen (a backfill past the screen's edge) shows nothing, yet SDL's software
// renderer would first turn or mirror its whole picture into a surface of its own: three
// screen-sized ones cost more than the rest of a level's frame.
bool BesideScreen(const SDL_FRect& dst, float rotation, const ViewMapping& view) {
    const float turn = std::abs(rotation);
    if (std::fmod(turn, 90.0f) != 0) {
        return false;  // left to OffScreen's rougher bound
    }
    const bool quarter = std::fmod(turn, 180.0f) != 0;
    const float w = quarter ? dst.h : dst.w, h = quarter ? dst.w : dst.h;
    const float x0 = dst.x + (dst.w - w) * 0.5f, y0 = dst.y + (dst.h - h) * 0.5f;
    return x0 + w <= 0 || y0 + h <= 0 || x0 >= float(view.width) || y0 >= float(view.height);
}

Vec2 Abs(Vec2 v) {
    return {std::abs(v.x), std::abs(v.y)};
}

SDL_FRect Target(const TextureCopy& c) {
    return {c.x, c.y, c.w, c.h};
}

TextureCopy CopyTo(SDL_Texture* texture, const SDL_FRect& dst) {
    TextureCopy copy;
    copy.texture = texture;
    copy.x = dst.x;
    copy.y = dst.y;
    copy.w = dst.w;
    copy.h = dst.h;
    return copy;
}

}  // namespace

void DrawCopies(SDL_Renderer& renderer, std::span<const TextureCopy> copies) {
    for (const TextureCopy& c : copies) {
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        if (SpriteCache::IsOpaque(c.texture)) {
            // An opaque picture fading out blends; at full alpha it is copied.
            SDL_SetTextureBlendMode(c.texture,
                                    c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        const SDL_FRect target = Target(c);
        const SDL_Rect source{c.sourceX, c.sourceY, c.sourceW, c.sourceH};
        const SDL_Rect* part = c.part ? &source : nullptr;
        if (c.turned || c.flip != SDL_FLIP_NONE) {
            const SDL_FPoint pivot{c.pivotX, c.pivotY};
            SDL_RenderCopyExF(&renderer, c.texture, part, &target, c.angle,
                              c.pivoted ? &pivot : nullptr, SDL_RendererFlip(c.flip));
        } else {
            SDL_RenderCopyF(&renderer, c.texture, part, &target);
        }
    }
}

void Painter::Add(TextureCopy copy, Color color) {
    copy.r = Channel(color.r);
    copy.g = Channel(color.g);
    copy.b = Channel(color.b);
    copy.a = Channel(color.a);
    out_->push_back(copy);
    ++drawCalls_;
}

void Painter::DrawImage(const Image& image, Vec2 centre, Vec2 size, float rotation, Color color,
                        const ViewMapping& view) {
    if (color.a <= 0 && !prefetching_) {
        return;
    }
    const float w = std::abs(size.x) * view.pixelsPerUnit;
    const float h = std::abs(size.y) * view.pixelsPerUnit;
    const Vec2 c = view.ToScreen(centre);
    if (w < 0.5f || h < 0.5f) {
        return;
    }
    // A sprite larger than the screen (a backfill behind other shapes of screen) shows at most
    // a screen's worth of it: its raster is kept to the screen's size and drawn scaled.
    const float fit = std::min(1.0f, float(std::max(view.width, view.height)) / std::max(w, h));
    if (prefetching_) {
        // Off the screen too: a pooled item waiting above its chute comes in later.
        sprites_.Prefetch(image, w * fit, h * fit, prefetchMostPixels_);
        return;
    }
    if (OffScreen(c, w, h, view)) {
        return;
    }
    SDL_Texture* texture = sprites_.Get(image, w * fit, h * fit);
    if (!texture) {
        return;
    }
    const Texels texels = SizeOf(texture);
    const SDL_FRect dst = Snapped(texels, c, w, h);
    const int flip = (size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0);
    TextureCopy copy = CopyTo(texture, dst);
    if (rotation == 0 && flip == 0) {
        SDL_Rect src;
        SDL_FRect visible;
        if (CutToScreen(texels, dst, view, src, visible)) {
            copy = CopyTo(texture, visible);
            copy.part = true;
            copy.sourceX = src.x;
            copy.sourceY = src.y;
            copy.sourceW = src.w;
            copy.sourceH = src.h;
        }
    } else {
        if (BesideScreen(dst, rotation, view)) {
            return;
        }
        // World angles turn counter-clockwise with y up; SDL turns clockwise with y down.
        copy.turned = true;
        copy.angle = -double(rotation);
        copy.flip = flip;
    }
    Add(copy, color);
}

void Painter::DrawText(std::string_view text, const TextStyle& style, const Transform& transform,
                       const ViewMapping& view) {
    if (style.color.a <= 0) {
        return;
    }
    const Vec2 scale = Abs(transform.lossyScale().xy());
    const float linePx = style.lineHeight * scale.y * view.pixelsPerUnit;
    const float wrapPx = style.wrapWidth * scale.x * view.pixelsPerUnit;
    const Vec2 anchor = view.ToScreen(transform.position().xy());
    // A generous bound before asking for a texture: text never spans more than the screen
    // twice over around its anchor.
    if (OffScreen(anchor, 4.0f * float(view.width), 4.0f * float(view.height), view)) {
        return;
    }
    const TextCache::Block* block = texts_.Get(text, linePx, style.bold, wrapPx, style.alignment);
    if (!block) {
        return;
    }
    // Text a few per cent off its line height reads the same and copies unscaled.
    const float drawScale = std::abs(block->scale - 1) <= kTextSnapScale ? 1 : block->scale;
    const float w = float(block->width) * drawScale;
    const float h = float(block->height) * drawScale;
    const Vec2 toCentre = AnchorToCentre(style.anchor, {w, h});
    const Vec2 centre{anchor.x + toCentre.x, anchor.y - toCentre.y};
    if (OffScreen(centre, w, h, view)) {
        return;
    }
    const SDL_FRect dst = Snapped({block->width, block->height}, centre, w, h);
    TextureCopy copy = CopyTo(block->texture, dst);
    if (const float rotation = transform.rotation(); rotation != 0) {
        copy.turned = copy.pivoted = true;
        copy.angle = -double(rotation);
        copy.pivotX = anchor.x - dst.x;
        copy.pivotY = anchor.y - dst.y;
    }
    Add(copy, style.color);
}

void Painter::DrawArmature(const Armature& figure, const ViewMapping& view) {
    figure.Pose(slots_);  // in draw order, into the kept buffer
    for (const Armature::SlotPose& pose : slots_) {
        if (!pose.slot || !pose.slot->sprite) {
            continue;
        }
        const Vec2 native = pose.slot->sprite->worldSize();
        DrawImage(*pose.slot->sprite, pose.position,
                  {native.x * pose.scale.x, native.y * pose.scale.y}, pose.rotation, figure.color,
                  view);
    }
}

void Painter::Prefetch(const DrawItem& item, const ViewMapping& view, float mostPixels) {
    if (item.kind == DrawItem::Kind::Text || item.kind == DrawItem::Kind::UIText) {
        return;  // text blocks are quick to make when shown
    }
    prefetching_ = true;
    prefetchMostPixels_ = mostPixels;
    std::vector<TextureCopy> none;
    Draw(item, view, none);
    prefetching_ = false;
}

void Painter::Draw(const DrawItem& item, const ViewMapping& view, std::vector<TextureCopy>& out) {
    using Kind = DrawItem::Kind;
    out_ = &out;
    const Component& c = *item.component;
    const Transform& t = c.transform();
    switch (item.kind) {
        case Kind::Sprite: {
            const auto& r = static_cast<const SpriteRenderer&>(c);
            Vec2 size = (r.size.x != 0 && r.size.y != 0) ? r.size : r.sprite->worldSize();
            const Vec3 scale = t.lossyScale();
            size = {size.x * scale.x * (r.flipX ? -1.0f : 1.0f), size.y * scale.y};
            DrawImage(*r.sprite, t.position().xy(), size, t.rotation(), r.color, view);
            break;
        }
        case Kind::Mesh: {
            const auto& r = static_cast<const MeshRenderer&>(c);
            const Material& m = *r.activeMaterial();
            const Vec3 scale = t.lossyScale();
            DrawImage(*m.mainTexture, t.position().xy(), {r.size.x * scale.x, r.size.y * scale.y},
                      t.rotation(), m.color, view);
            break;
        }
        case Kind::Text: {
            const auto& r = static_cast<const TextMesh&>(c);
            DrawText(r.text, {r.characterSize, r.wrapWidth, r.bold, r.anchor, r.alignment, r.color},
                     t, view);
            break;
        }
        case Kind::Armature:
            DrawArmature(static_cast<const Armature&>(c), view);
            break;
        case Kind::UIImage: {
            const auto& r = static_cast<const UIImage&>(c);
            Vec2 size = (r.size.x != 0 && r.size.y != 0) ? r.size : r.sprite->worldSize();
            const Vec3 scale = t.lossyScale();
            DrawImage(*r.sprite, t.position().xy(), {size.x * scale.x, size.y * scale.y},
                      t.rotation(), Multiply(r.color, item.tint), view);
            break;
        }
        case Kind::UIText: {
            const auto& r = static_cast<const UIText&>(c);
            DrawText(r.text,
                     {r.fontSize, r.wrapWidth, false, r.anchor, r.alignment,
                      Multiply(r.color, item.tint)},
                     t, view);
            break;
        }
    }
}

}  // namespace engine::sdl
