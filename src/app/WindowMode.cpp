#include "app/WindowMode.h"

#include <iostream>

#include "app/CommandLine.h"
#include "app/DrawSignature.h"
#include "app/FramePacer.h"
#include "app/GameHooks.h"
#include "app/GameStart.h"
#include "app/GameWindow.h"
#include "engine/Backends.h"
#include "engine/Engine.h"

namespace app {
namespace {

// Even a still screen is redrawn now and then, in case something the signature does not see
// has changed.
constexpr float kRedrawAtLeastEverySeconds = 2.0f;

}  // namespace

int RunWindowed(const Options& options, const engine::EngineConfig& config) {
    // The window and the audio device exist before the engine: this log serves their start-up
    // and outlives both.
    engine::Log platformLog;
    platformLog.SetVerbose(options.verbose);
    std::unique_ptr<GameWindow> window = OpenGameWindow(options, platformLog);
    if (!window) {
        std::cerr << "eggchute: no window could be opened (try --headless)\n";
        return 1;
    }
    engine::EngineBackends backends;
    backends.render = window->TakeRenderBackend();
    backends.audio = engine::MakeOpenALAudioBackend(platformLog);
    if (!backends.audio) {
        backends.audio = engine::MakeNullAudioBackend();  // the factory said why, once
    }
    engine::Engine engine(config, std::move(backends));
    GameHooks hooks;
    if (!StartGame(engine, options, hooks, std::cerr)) {
        return 1;
    }
    if (options.bot && hooks.bot) {
        hooks.bot(true);
    }

    FramePacer pacer(window->refreshInterval());
    std::uint64_t drawnSignature = 0;
    float sinceDrawn = kRedrawAtLeastEverySeconds;
    bool first = true;
    engine::InputEvents events;
    while (!engine.platform().quitRequested()) {
        const float realDelta = first ? 0.0f : pacer.BeginFrame();
        window->PollEvents(events);
        if (events.quitRequested) {
            engine.platform().Quit();
        }
        if (options.bot && hooks.botInput) {
            hooks.botInput(events);
        }
        // Simulate without drawing, then draw only when the picture would differ.
        engine.Frame(events, realDelta, false);
        sinceDrawn += realDelta;
        const std::uint64_t signature = DrawSignature(engine);
        const bool draw = first || signature != drawnSignature || window->needsRedraw() ||
                          sinceDrawn >= kRedrawAtLeastEverySeconds;
        if (draw) {
            engine.renderer().Render(engine.world());
            engine.renderer().Present();
            drawnSignature = signature;
            sinceDrawn = 0;
        }
        if (first && options.exitAfterFirstFrame) {
            break;
        }
        first = false;
        pacer.EndFrame(draw && window->vsync());
    }
    engine.store().Flush();
    return 0;
}

}  // namespace app
