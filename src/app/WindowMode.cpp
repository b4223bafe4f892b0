#include "app/WindowMode.h"

#include <iostream>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DrawSignature.h"
#include "app/GameHooks.h"
#include "app/GameStart.h"
#include "app/WindowPlacement.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/sdl/Window.h"

namespace app {
namespace {

// Even a still screen is redrawn now and then, in case something the signature does not see
// has changed.
constexpr float kRedrawAtLeastEverySeconds = 2.0f;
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

    const DrawSignature drawSignature(engine.registry());
    std::uint64_t drawnSignature = 0;
    float sinceDrawn = 0;
    long frames = 0, drawn = 0;  // for the verbose log: how often a still screen is redrawn
    float realDelta = 1.0f / float(engine::sdl::Window::kMaxFramesPerSecond);
    for (bool first = true;; first = false) {
        engine::InputEvents events = window->PollEvents();
        if (hooks.padInput) {
            hooks.padInput(events);
        }
        if (bot && hooks.botInput) {
            hooks.botInput(events);
        }
        // Simulate without drawing, then draw only when the picture would differ: a still
        // menu costs a frame of logic and a sleep.
        const std::uint64_t sceneBefore = SceneIdentity(engine);
        engine.Frame(events, realDelta, false);
        sinceDrawn += realDelta;
        // A scene that has just loaded has not started yet: it is drawn from the next frame on,
        // as the engine's own frame order would.
        const bool justLoaded = SceneIdentity(engine) != sceneBefore;
        const std::uint64_t signature = drawSignature.Of(engine);
        if (!justLoaded && (first || signature != drawnSignature || events.resized ||
                            engine.renderer().incomplete() || events.focusChange != 0 ||
                            sinceDrawn >= kRedrawAtLeastEverySeconds)) {
            engine.renderer().Render(engine.world());
            engine.renderer().Present();
            drawnSignature = signature;
            sinceDrawn = 0;
            ++drawn;
        }
        if (++frames % kReportEveryFrames == 0) {
            engine.log().Debug("window: drew " + std::to_string(drawn) + " of the last " +
                               std::to_string(kReportEveryFrames) + " frames");
            drawn = 0;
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
