/*
 * Works out which part of the screen differs between two lists of texture copies and redraws only
 * that part. FindDirtyArea bounds the copies that changed, then widens the box until no scaled
 * copy is cut by its edge, and picks the copy to start drawing from. RedrawArea takes that result
 * together with the same new list, because the start is an index into it. When the box grows too
 * large or does not settle, the answer is to draw the whole frame.
 */
#include "engine/sdl/DirtyArea.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/sdl/SpriteCache.h"

namespace engine::sdl {
namespace {

// Rounding of the renderers' float positions and the reach of linear filtering stay inside it.
constexpr int kMarginPixels = 2;
// Past this many rounds of growing the area, drawing whole is as cheap.
constexpr int kMostGrowths = 8;

// Boxes that miss each other intersect to one with its ends reversed, so empty() tests for that
// too and area() never multiplies two negative sides into a positive size.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    friend bool operator==(const Box&, const Box&) = default;
};

// Empty boxes are left out, otherwise a default box at 0,0 would stretch every union to the
// screen's corner.
Box Union(const Box& a, const Box& b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box Intersection(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Contains(const Box& outer, const Box& inner) {
    return inner.empty() || (outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
                             outer.y1 >= inner.y1);
}

// Boxes that only share an edge do not touch: 0 to 10 and 10 to 20 have no pixel in common.
bool Touches(const Box& a, const Box& b) {
    return !Intersection(a, b).empty();
}

// Every pixel the copy can change, turned about its pivot (the centre unless given).
Box Reach(const TextureCopy& c) {
    float x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
    if (c.turned) {
        const float px = c.x + (c.pivoted ? c.pivotX : c.w * 0.5f);
        const float py = c.y + (c.pivoted ? c.pivotY : c.h * 0.5f);
        const double radians = c.angle * std::numbers::pi / 180.0;
        const float cs = float(std::cos(radians)), sn = float(std::sin(radians));
        // Starts inside out so that the first corner sets all four sides. A 100 by 20 copy at 0,0
        // turned 90 degrees about its centre 50,10 spans x 40 to 60 and y -40 to 60.
        x0 = y0 = INFINITY;
        x1 = y1 = -INFINITY;
        for (const auto& [cx, cy] : {std::pair{c.x, c.y}, std::pair{c.x + c.w, c.y},
                                     std::pair{c.x, c.y + c.h}, std::pair{c.x + c.w, c.y + c.h}}) {
            const float dx = cx - px, dy = cy - py;
            const float rx = px + dx * cs - dy * sn, ry = py + dx * sn + dy * cs;
            x0 = std::min(x0, rx);
            y0 = std::min(y0, ry);
            x1 = std::max(x1, rx);
            y1 = std::max(y1, ry);
        }
    }
    // Rounded outwards before the margin is added: a left edge at 10.4 gives 8, a right edge at
    // 20.2 gives 23.
    return {int(std::floor(x0)) - kMarginPixels, int(std::floor(y0)) - kMarginPixels,
            int(std::ceil(x1)) + kMarginPixels, int(std::ceil(y1)) + kMarginPixels};
}

// Copied texel for pixel: its pixels under any clip are those of the whole copy.
bool Exact(const TextureCopy& c) {
    if (c.turned || c.flip != SDL_FLIP_NONE) {
        return true;  // turned into a picture of its own first, which is then copied unscaled
    }
    int tw = c.sourceW, th = c.sourceH;
    if (!c.part) {
        SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
    }
    // Both position and size count: a 64 by 64 texture drawn at x 10.5 is not exact, nor is one
    // stretched to 65.
    return c.x == std::floor(c.x) && c.y == std::floor(c.y) && c.w == float(tw) && c.h == float(th);
}

// Overwrites every pixel of `box` whatever lies below.
bool Covers(const TextureCopy& c, const Box& box) {
    // Exact also accepts turned and flipped copies wherever they lie, so they are ruled out here
    // first.
    if (c.a != 255 || c.turned || c.flip != SDL_FLIP_NONE || !SpriteCache::IsOpaque(c.texture) ||
        !Exact(c)) {
        return false;
    }
    // No margin here, unlike Reach: claiming a pixel too many would leave old contents showing.
    // The casts lose nothing, since an exact copy sits on whole pixels.
    const Box inside{int(c.x), int(c.y), int(c.x + c.w), int(c.y + c.h)};
    return Contains(inside, box);
}

// Trims the equal copies at both ends of the lists. From A B C to A X B C the head is 1 and the
// tail 2, which leaves only X as changed.
Box Changed(std::span<const TextureCopy> drawn, std::span<const TextureCopy> next) {
    const std::size_t shorter = std::min(drawn.size(), next.size());
    std::size_t head = 0;
    while (head < shorter && drawn[head] == next[head]) {
        ++head;
    }
    std::size_t tail = 0;
    // The tail may not run into the head. From A A to A the head already takes the only new copy,
    // and counting it again would make the sizes below wrap around.
    while (tail < shorter - head &&
           drawn[drawn.size() - 1 - tail] == next[next.size() - 1 - tail]) {
        ++tail;
    }
    drawn = drawn.subspan(head, drawn.size() - head - tail);
    next = next.subspan(head, next.size() - head - tail);
    Box changed;
    // The same number between: copies changed in place (a lamp lit, an item moved); otherwise
    // every copy between changed.
    for (std::size_t i = 0; i < std::max(drawn.size(), next.size()); ++i) {
        const bool paired = drawn.size() == next.size();
        if (paired && drawn[i] == next[i]) {
            continue;
        }
        // The old reach is needed to erase the copy where it was, the new one to show it where it
        // is now.
        if (i < drawn.size()) {
            changed = Union(changed, Reach(drawn[i]));
        }
        if (i < next.size()) {
            changed = Union(changed, Reach(next[i]));
        }
    }
    return changed;
}

}  // namespace

DirtyArea FindDirtyArea(std::span<const TextureCopy> drawn, std::span<const TextureCopy> next,
                        int width, int height) {
    const Box screen{0, 0, width, height};
    Box area = Intersection(Changed(drawn, next), screen);
    DirtyArea dirty;
    dirty.whole = false;
    if (area.empty()) {
        return dirty;
    }
    for (int growths = 0;; ++growths) {
        // The default DirtyArea asks for a whole frame. On an 800 by 600 screen that happens above
        // 240,000 pixels.
        if (growths == kMostGrowths || 2 * area.area() > screen.area()) {
            return DirtyArea{};
        }
        dirty.first = 0;
        // Searched from the top down, so the fewest copies are drawn. It is repeated each round
        // because a copy that covered the smaller area may not cover the grown one.
        for (std::size_t i = next.size(); i-- > 0;) {
            if (Covers(next[i], area)) {
                dirty.first = i;
                break;
            }
        }
        Box grown = area;
        // Copies below the start are hidden by it and need not widen the area. A scaled copy over
        // x 110 to 300 widens an area of 100 to 120 to 100 to 300, which may then cut another
        // copy, hence the next round.
        for (std::size_t i = dirty.first; i < next.size(); ++i) {
            const Box reach = Intersection(Reach(next[i]), screen);
            if (Touches(reach, area) && !Contains(area, reach) && !Exact(next[i])) {
                grown = Union(grown, reach);
            }
        }
        if (grown == area) {
            break;
        }
        area = grown;
    }
    // Index 0 can mean a covering copy or that none was found, so the test is made again; an empty
    // list must be caught before it is indexed.
    dirty.clear = next.empty() || !Covers(next[dirty.first], area);
    dirty.area = {area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    return dirty;
}

// A result marked whole has an empty area and draws nothing here, so the caller has to handle that
// case itself.
void RedrawArea(SDL_Renderer& renderer, std::span<const TextureCopy> copies, const DirtyArea& dirty,
                SDL_Color background) {
    if (dirty.area.w <= 0 || dirty.area.h <= 0) {
        return;  // an empty clip would turn clipping off
    }
    SDL_RenderSetClipRect(&renderer, &dirty.area);
    if (dirty.clear) {
        // What a clear leaves there: SDL_RenderClear itself ignores the clip.
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&renderer, background.r, background.g, background.b, 255);
        SDL_RenderFillRect(&renderer, &dirty.area);
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    }
    const Box area{dirty.area.x, dirty.area.y, dirty.area.x + dirty.area.w,
                   dirty.area.y + dirty.area.h};
    for (std::size_t i = dirty.first; i < copies.size(); ++i) {
        // Copies are drawn singly in list order, so those that overlap stack as in a whole frame.
        if (Touches(Reach(copies[i]), area)) {
            DrawCopies(renderer, copies.subspan(i, 1));
        }
    }
    SDL_RenderSetClipRect(&renderer, nullptr);
}

}  // namespace engine::sdl
