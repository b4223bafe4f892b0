#include "app/WatchReplay.h"

#include <iostream>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ReplayFiles.h"
#include "app/WindowHost.h"
#include "app/WindowPlacement.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/sdl/Window.h"
#include "replay/Player.h"
#include "replay/Recorder.h"

namespace app {
namespace {

std::string Describe(const replay::RunEnd& end) {
    return "score " + std::to_string(end.scores) + ", misses " + std::to_string(end.fouls) +
           ", level " + std::to_string(end.level);
}

int NextSpeed(int speed) {
    return speed >= 4 ? 1 : speed * 2;
}

}  // namespace

int WatchReplay(const Options& options, const replay::Replay& run,
                const std::filesystem::path& assets) {
    const engine::EngineConfig config = ReplayConfig(run, assets, options.verbose);
    engine::Log audioLog;
    engine::EngineBackends backends;
    backends.render = engine::MakeNullRenderBackend(config.width, config.height);
    backends.audio = engine::MakeOpenALAudioBackend(audioLog);
    if (!backends.audio) {
        backends.audio = engine::MakeNullAudioBackend();
    }
    engine::Engine engine(config, std::move(backends));

    // The run's pointer positions are the recording screen's pixels: the window takes its size.
    Options shown = options;
    shown.width = run.start.width;
    shown.height = run.start.height;
    shown.sizeGiven = true;
    const auto video = engine::sdl::SdlSubsystem::Video();
    const auto windowOptions = RememberedWindowOptions(
        shown, engine.store(), video ? CurrentDisplays() : std::vector<DisplayArea>{});
    std::unique_ptr<engine::sdl::Window> window =
        engine::sdl::Window::Open(engine.log(), windowOptions);
    if (!window) {
        std::cerr << "eggchute: no window could be opened to watch the replay\n";
        return kExitStartFailed;
    }
    engine.SetRenderBackend(window->MakeRenderBackend(engine.assets(), engine.log()));
    if (!StartReplayedRun(engine, run, shown, std::cerr)) {
        return kExitStartFailed;
    }

    replay::Player player(run);
    int speed = options.replaySpeed;
    engine::InputEvents events;
    float realDelta = replay::kFrameSeconds;
    std::string diverged;
    bool ended = false;
    while (!ended && diverged.empty()) {
        const engine::InputEvents& viewer = window->PollEvents();
        if (viewer.quitRequested || viewer.keyDown[std::size_t(engine::Key::Escape)]) {
            std::cout << "replay: stopped by the viewer at frame " << player.frame() << '\n';
            return 0;
        }
        if (viewer.keyDown[std::size_t(engine::Key::Right)]) {
            speed = NextSpeed(speed);
        }
        for (int i = 0; i < speed && !ended && diverged.empty(); ++i) {
            ended = !player.Next(events, realDelta);
            if (ended) {
                break;
            }
            engine.Frame(events, realDelta);
            const engine::Scene& scene = engine.world().activeScene();
            // Every frame of a run ends in a level, and a score only grows.
            const replay::RunEnd now = replay::CurrentEnd(engine);
            if (!replay::IsPlayScene(scene.roster, scene.name) || now.scores > run.end.scores) {
                diverged =
                    "at frame " + std::to_string(player.frame()) + " (" + Describe(now) + ")";
            }
        }
        window->EndFrame();
    }
    const replay::RunEnd end = replay::CurrentEnd(engine);
    if (diverged.empty() && end.scores == run.end.scores && end.fouls == run.end.fouls &&
        end.level == run.end.level) {
        std::cout << "replay: ended as recorded: " << Describe(end) << '\n';
        return 0;
    }
    if (diverged.empty()) {
        diverged = "at its end (" + Describe(end) + ")";
    }
    std::cout << "replay: this build does not play the run as it was recorded " << diverged
              << "; the recording ended with " << Describe(run.end) << ", so it stopped\n";
    return 1;
}

}  // namespace app
