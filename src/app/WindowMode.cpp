#include "app/WindowMode.h"

#include <iostream>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/GameHooks.h"
#include "app/GameStart.h"
#include "app/WindowPlacement.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/sdl/Window.h"

namespace app {
namespace {

constexpr long kReportEveryFrames = 600;

}  // namespace

int RunWindowed(const Options& options, const engine::EngineConfig& config) {
    // The audio device is opened before the engine exists; this log serves its start-up.
    engine::Log audioLog;
    engine::EngineBackends backends;
    backends.render = engine::MakeNullRenderBackend(config.width, config.height);
    backends.audio = engine::MakeOpenALAudioBackend(audioLog);
    if (!backends.audio) {
        backends.audio = engine::MakeNullAudioBackend();  // the factory said so, once
    }
    engine::Engine engine(config, std::move(backends));

    // Video stays up from asking about the displays to opening the window.
    const auto video = engine::sdl::SdlSubsystem::Video();
    const auto windowOptions = RememberedWindowOptions(
        options, engine.store(), video ? CurrentDisplays() : std::vector<DisplayArea>{});
    std::unique_ptr<engine::sdl::Window> window =
        engine::sdl::Window::Open(engine.log(), windowOptions);
    if (!window) {
        std::cerr << "eggchute: no window could be opened (try --headless)\n";
        return kExitStartFailed;
    }
    // Scenes may size themselves to the screen as they load: the window's renderer comes first.
    engine.SetRenderBackend(window->MakeRenderBackend(engine.assets(), engine.log()));

    GameHooks hooks;
    if (!StartGame(engine, options, hooks, std::cerr)) {
        return kExitStartFailed;
    }
    const bool bot = options.bot && hooks.bot;
    if (bot) {
        hooks.bot(true);
    }

    long frames = 0, drawnBefore = 0;  // for the verbose log: how often a still screen is drawn
    float realDelta = 1.0f / float(engine::sdl::Window::kMaxFramesPerSecond);
    for (;;) {
        engine::InputEvents events = window->PollEvents();
        if (hooks.padInput) {
            hooks.padInput(events);
        }
        if (bot && hooks.botInput) {
            hooks.botInput(events);
        }
        // The frame of the tests and the headless driver; the renderer draws only a frame that
        // differs from the last, so a still menu costs a frame of logic and a sleep.
        engine.Frame(events, realDelta);
        if (++frames % kReportEveryFrames == 0) {
            const long drawn = engine.renderer().drawnFrames();
            engine.log().Debug("window: drew " + std::to_string(drawn - drawnBefore) +
                               " of the last " + std::to_string(kReportEveryFrames) + " frames");
            drawnBefore = drawn;
        }
        if (events.quitRequested || engine.platform().quitRequested() ||
            options.exitAfterFirstFrame) {
            break;
        }
        realDelta = window->EndFrame();
    }
    SaveWindowPlacement(engine.store(), {window->windowedGeometry(), window->fullscreen()});
    engine.store().Flush();
    return 0;
}

}  // namespace app
