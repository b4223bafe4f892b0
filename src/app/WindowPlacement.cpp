#include "app/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

#include <SDL2/SDL.h>

#include "app/CommandLine.h"
#include "engine/Store.h"

namespace app {
namespace {

constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";

// Smaller than this a kept size is taken as a mistake and the default is used.
constexpr int kSmallestSide = 64;
// Enough of the window's top edge on a display that it can be grabbed and moved.
constexpr int kGrabbableWidth = 64;
constexpr int kGrabbableHeight = 32;

// In 64 bits: a kept place is whatever the store holds, up to the ends of an int.
bool HoldsTopEdge(const DisplayArea& d, std::int64_t x, std::int64_t y, std::int64_t width) {
    const std::int64_t left = std::max<std::int64_t>(d.x, x);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(d.x) + d.width, x + width);
    return right - left >= std::min<std::int64_t>(kGrabbableWidth, width) && y >= d.y &&
           y + kGrabbableHeight <= std::int64_t(d.y) + d.height;
}

}  // namespace

// A missing size reads as 0 and so fails the same check as one that is too small.
std::optional<WindowPlacement> LoadWindowPlacement(const engine::Store& store) {
    WindowPlacement placement;
    placement.geometry.width = store.GetInt(kWidth, 0);
    placement.geometry.height = store.GetInt(kHeight, 0);
    if (placement.geometry.width < kSmallestSide || placement.geometry.height < kSmallestSide) {
        return std::nullopt;
    }
    if (store.HasKey(kX) && store.HasKey(kY)) {
        placement.geometry.x = store.GetInt(kX);
        placement.geometry.y = store.GetInt(kY);
    }
    placement.fullscreen = store.GetInt(kFullscreen, 0) != 0;
    return placement;
}

void SaveWindowPlacement(engine::Store& store, const WindowPlacement& placement) {
    const engine::sdl::WindowGeometry& g = placement.geometry;
    store.SetInt(kWidth, g.width);
    store.SetInt(kHeight, g.height);
    if (g.x && g.y) {
        store.SetInt(kX, *g.x);
        store.SetInt(kY, *g.y);
    } else {
        // Old coordinates would otherwise be paired with the new size at the next load.
        store.DeleteKey(kX);
        store.DeleteKey(kY);
    }
    store.SetInt(kFullscreen, placement.fullscreen ? 1 : 0);
}

WindowPlacement FitToDisplays(WindowPlacement placement, const std::vector<DisplayArea>& displays) {
    if (displays.empty()) {
        return placement;
    }
    engine::sdl::WindowGeometry& g = placement.geometry;
    // Without a position, or when no display holds the top edge, the first display sets the size
    // limits.
    const DisplayArea* home = &displays.front();
    if (g.x && g.y) {
        auto holding = std::find_if(displays.begin(), displays.end(), [&](const DisplayArea& d) {
            return HoldsTopEdge(d, *g.x, *g.y, g.width);
        });
        if (holding == displays.end()) {
            g.x.reset();  // on a display that is gone: the system centres it
            g.y.reset();
        } else {
            home = &*holding;
        }
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    g.width = std::clamp(g.width, kSmallestSide, std::max(kSmallestSide, home->width));
    g.height = std::clamp(g.height, kSmallestSide, std::max(kSmallestSide, home->height));
    // On a display from 0 to 1920, a window 800 wide at x 1500 moves to 1120.
    if (g.x && g.y) {
        // Shrunk or not, the whole window stays on its display.
        g.x = std::clamp(*g.x, home->x, home->x + home->width - g.width);
        g.y = std::clamp(*g.y, home->y, home->y + home->height - g.height);
    }
    return placement;
}

std::vector<DisplayArea> CurrentDisplays() {
    std::vector<DisplayArea> displays;
    // SDL reports failure as a negative count, which leaves the list empty, and FitToDisplays then
    // changes nothing.
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
            displays.push_back({r.x, r.y, r.w, r.h});
        }
    }
    return displays;
}

engine::sdl::WindowOptions RememberedWindowOptions(const Options& options,
                                                   const engine::Store& store,
                                                   const std::vector<DisplayArea>& displays) {
    engine::sdl::WindowOptions windowOptions;
    WindowPlacement placement{
        {std::nullopt, std::nullopt, windowOptions.width, windowOptions.height}, false};
    if (auto kept = LoadWindowPlacement(store)) {
        placement = *kept;
    }
    if (options.sizeGiven) {
        // The size asked for is kept (the window shrinks one larger than the display, shape
        // and all); the kept place only where that whole window fits on its display.
        placement.geometry.width = options.width;
        placement.geometry.height = options.height;
        placement.fullscreen = false;
        const WindowPlacement fitted = FitToDisplays(placement, displays);
        placement.geometry.x = fitted.geometry.x;
        placement.geometry.y = fitted.geometry.y;
        if (fitted.geometry.width != options.width || fitted.geometry.height != options.height) {
            placement.geometry.x.reset();  // the system centres what it shrinks
            placement.geometry.y.reset();
        }
    } else {
        placement = FitToDisplays(placement, displays);
    }
    windowOptions.x = placement.geometry.x;
    windowOptions.y = placement.geometry.y;
    windowOptions.width = placement.geometry.width;
    windowOptions.height = placement.geometry.height;
    windowOptions.fullscreen = placement.fullscreen;
    return windowOptions;
}

}  // namespace app
