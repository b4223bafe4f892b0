#include "app/WindowMode.h"

#include <iostream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/GameHooks.h"
#include "app/GameStart.h"
#include "app/ReplayFiles.h"
#include "app/WindowFrames.h"
#include "app/WindowHost.h"
#include "app/WindowPlacement.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/sdl/Window.h"

namespace app {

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
    engine.SetRenderBackend(
        window->MakeRenderBackend(engine.assets(), engine.log(), RasterFolder(config)));

    PrepareHost(engine, options);
    GameHooks hooks;
    if (!StartGame(engine, options, hooks, std::cerr)) {
        return kExitStartFailed;
    }
    WindowFrames frames(engine, *window, hooks, options);
    const int exitCode = RunFrames(frames);
    if (!options.recordReplay.empty()) {
        WriteLastReplay(hooks, options.recordReplay, std::cerr);
    }
    return exitCode;
}

}  // namespace app
