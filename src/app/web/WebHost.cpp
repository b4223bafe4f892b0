// The game in a browser page: the page's animation frames drive it (timers while the screen is
// still), links open in new tabs, the language is the browser's and saved data is copied to
// IndexedDB after every write.
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameHooks.h"
#include "app/WatchReplay.h"
#include "app/WindowFrames.h"
#include "app/WindowHost.h"
#include "engine/Engine.h"
#include "engine/sdl/Window.h"
#include "engine/web/PageReport.h"

namespace {

// The page may leave any of these hooks out; then they do nothing.
// clang-format off
EM_JS(void, eggchute_store_written, (), {
    if (typeof Module.eggchuteSync === "function") Module.eggchuteSync();
});

EM_JS(int, eggchute_open_link, (const char* url), {
    // With noopener the browser returns null even when the tab opened: nothing to check.
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});

EM_JS(void, eggchute_page_exit, (), {
    if (typeof Module.eggchuteExit === "function") Module.eggchuteExit();
});

EM_JS(void, eggchute_vibrate, (int milliseconds), {
    if (typeof navigator === "object" && typeof navigator.vibrate === "function") {
        navigator.vibrate(milliseconds);
    }
});

EM_JS(int, eggchute_page_visible, (), {
    return document.visibilityState === "visible" ? 1 : 0;
});

EM_JS(char*, eggchute_browser_language, (), {
    const language = (typeof navigator === "object" && navigator.language) || "";
    const size = lengthBytesUTF8(language) + 1;
    const text = _malloc(size);
    stringToUTF8(language, text, size);
    return text;
});
// A finger for the main pointer and nothing that hovers: a phone or a tablet, with no keys.
EM_JS(int, eggchute_browser_has_keyboard, (), {
    if (typeof matchMedia !== "function") {
        return 1;
    }
    const finger = matchMedia("(pointer: coarse)").matches;
    const hovers = matchMedia("(hover: hover)").matches;
    return finger && !hovers ? 0 : 1;
});
// A watched run's last line, or why a replay cannot be watched: the page shows it and starts
// the game.
EM_JS(void, eggchute_replay_over, (const char* line, int asRecorded), {
    if (typeof Module.eggchuteReplayOver === "function") {
        Module.eggchuteReplayOver(UTF8ToString(line), asRecorded !== 0);
    }
});
// A kept run's code handed to the page, which shares or copies its link.
EM_JS(int, eggchute_share_replay, (const char* code), {
    if (typeof Module.eggchuteShareReplay !== "function") return 0;
    return Module.eggchuteShareReplay(UTF8ToString(code)) ? 1 : 0;
});
// clang-format on

// Frames that draw nothing in a row before a still screen is paced by timers instead of
// animation frames: while the browser is asked for animation frames it updates the page's
// rendering and composites at 60 Hz, for a canvas that does not change (half of what a still
// page costs). The game's frames keep their rate, so input and timers answer as soon as before,
// and the first frame that draws goes back to the animation frames.
constexpr int kStillFramesBeforeTimers = 10;

struct WebLoop {
    app::WindowFrames& frames;
    engine::web::PageReport report;  // the page's tests and loading screen watch it
    bool started = false;
    int stillFrames = 0;
    bool onTimers = false;
};

void Pace(WebLoop& loop, bool drew) {
    loop.stillFrames = drew ? 0 : std::min(loop.stillFrames + 1, kStillFramesBeforeTimers);
    // A hidden page runs no animation frames at all: there timers would only wake it.
    const bool timers = loop.stillFrames >= kStillFramesBeforeTimers && eggchute_page_visible();
    if (timers == loop.onTimers) {
        return;
    }
    loop.onTimers = timers;
    if (timers) {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT,
                                        1000 / engine::sdl::Window::kMaxFramesPerSecond);
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}

void OneFrame(void* arg) {
    WebLoop& loop = *static_cast<WebLoop*>(arg);
    // The browser paces the frames; the window only measures the time between them.
    const float realDelta = loop.started ? loop.frames.window().EndFrame()
                                         : 1.0f / float(engine::sdl::Window::kMaxFramesPerSecond);
    loop.started = true;
    const bool going = loop.frames.Step(realDelta);
    engine::Engine& engine = loop.frames.engine();
    if (loop.frames.presented()) {
        loop.report.Presented(engine.world().activeScene().name, !engine.renderer().incomplete());
    }
    loop.report.Clock(engine.time().timeScale() == 0);
    Pace(loop, loop.frames.presented());
    if (going) {
        return;
    }
    // A page cannot close itself: the Exit answer saves as the desktop's does, the page leaves
    // full screen and goes back to what the player came from, and the game waits on its menu.
    engine.store().Flush();
    engine.platform().CancelQuit();
    eggchute_page_exit();
    if (loop.frames.hooks().quitToMenu) {
        loop.frames.hooks().quitToMenu(engine);
    }
}

void OneWatchedFrame(void* arg) {
    app::ReplayWatch& watch = *static_cast<app::ReplayWatch*>(arg);
    if (watch.Step()) {
        return;
    }
    emscripten_cancel_main_loop();
    eggchute_replay_over(watch.verdict().c_str(), watch.exitCode() == 0 ? 1 : 0);
}

}  // namespace

// What the page tells the game, as events of the window, heard in the next frame as the
// platform's own.
extern "C" {

// The screen lost (a hidden page, a phone held upright) or shown again: the window's focus.
EMSCRIPTEN_KEEPALIVE void eggchute_screen_shown(int shown) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = shown ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

// The browser's Back: the game's Back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void eggchute_back() {
    for (const Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
}

}  // extern "C"

namespace app {

void PrepareHost(engine::Engine& engine, const Options& options) {
    if (options.language.empty()) {
        const std::unique_ptr<char, decltype(&std::free)> language(eggchute_browser_language(),
                                                                   &std::free);
        if (language && *language) {
            engine.platform().SetLanguageOverride(language.get());
        }
    }
    engine.platform().SetHasKeyboard(eggchute_browser_has_keyboard() != 0);
    engine.platform().SetInPage(true);
    engine.platform().SetUrlOpener(
        [](const std::string& url) { return eggchute_open_link(url.c_str()) != 0; });
    engine.platform().SetVibrator([](int milliseconds) { eggchute_vibrate(milliseconds); });
    engine.store().SetWrittenHook([] { eggchute_store_written(); });
    engine.platform().SetSharer(
        [](const std::string& code) { return eggchute_share_replay(code.c_str()) != 0; });
}

int RunFrames(WindowFrames& frames) {
    // Never returns: with simulate_infinite_loop the stack below stays alive for the frames.
    WebLoop loop{frames, {}};
    emscripten_set_main_loop_arg(OneFrame, &loop, 0, 1);
    return 0;
}

int RunWatch(ReplayWatch& watch) {
    // As RunFrames: the watch's engine and window stay alive on the stack below.
    emscripten_set_main_loop_arg(OneWatchedFrame, &watch, 0, 1);
    return 0;
}

void ReplayRefused(const std::string& why) {
    eggchute_replay_over(why.c_str(), 0);
}

}  // namespace app
