#pragma once

#include <optional>
#include <vector>

#include "engine/sdl/Window.h"

namespace engine {
class Store;
}

namespace app {

struct Options;

// The window as the player left it: kept in the store at the end of a windowed run, opened
// that way at the next start.
struct WindowPlacement {
    engine::sdl::WindowGeometry geometry;
    bool fullscreen = false;
};

// A display's usable area, in screen coordinates.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// What the store holds; nothing when no size was ever kept (or it is not usable).
std::optional<WindowPlacement> LoadWindowPlacement(const engine::Store& store);
void SaveWindowPlacement(engine::Store& store, const WindowPlacement& placement);

// The placement moved and shrunk onto the displays there are now: a window kept on a display
// that has gone, or larger than any, opens centred on the first display at a size it can show.
// Without displays it is left as it is.
WindowPlacement FitToDisplays(WindowPlacement placement, const std::vector<DisplayArea>& displays);

// The usable areas of the displays SDL sees.
std::vector<DisplayArea> CurrentDisplays();

// How to open the window: as it was left, fitted to today's displays; a size given on the
// command line wins over the kept one and opens a window, not full screen.
engine::sdl::WindowOptions RememberedWindowOptions(const Options& options,
                                                   const engine::Store& store,
                                                   const std::vector<DisplayArea>& displays);

}  // namespace app
