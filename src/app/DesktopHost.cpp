/*
 * The desktop version of the host functions: sharing goes to the clipboard, and the two loops call
 * Step until it returns false. RunFrames passes the delta measured at the end of one frame into
 * the next.
 */
#include "app/WindowHost.h"

#include <SDL2/SDL.h>

#include <iostream>

#include "app/WatchReplay.h"
#include "app/WindowFrames.h"
#include "app/WindowPlacement.h"
#include "engine/Engine.h"
#include "engine/sdl/Window.h"

namespace app {

void PrepareHost(engine::Engine& engine, const Options&) {
    // A replay is shared as its code: pasted into `eggchute --replay CODE` or a page's link.
    engine.platform().SetSharer(
        [](const std::string& code) { return SDL_SetClipboardText(code.c_str()) == 0; });
}

int RunFrames(WindowFrames& frames) {
    // No frame has been measured yet, so the first step gets the length of one frame at the top
    // rate.
    float realDelta = 1.0f / float(engine::sdl::Window::kMaxFramesPerSecond);
    while (frames.Step(realDelta)) {
        realDelta = frames.window().EndFrame(frames.stillWait());
    }
    // The placement goes into the store before the flush, so that the flush covers it.
    SaveWindowPlacement(frames.engine().store(),
                        {frames.window().windowedGeometry(), frames.window().fullscreen()});
    frames.engine().store().Flush();
    return 0;
}

int RunWatch(ReplayWatch& watch) {
    while (watch.Step()) {
    }
    std::cout << watch.verdict() << '\n';
    return watch.exitCode();
}

// Empty because RunApp has already written the reason to standard error.
void ReplayRefused(const std::string&) {}

}  // namespace app
