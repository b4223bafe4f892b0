#include "app/WatchReplay.h"

#include <cstdint>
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
#include "replay/Recorder.h"

namespace app {
namespace {

std::string Describe(const replay::RunEnd& end) {
    return "score " + std::to_string(end.scores) + ", misses " + std::to_string(end.fouls) +
           ", level " + std::to_string(end.level);
}

// A 4K screen: a canvas that size is a few tens of MB, where a link's 16384x16384 would be 1 GB.
constexpr std::int64_t kLargestWatchedScreen = 3840 * 2160;

int NextSpeed(int speed) {
    return speed >= 4 ? 1 : speed * 2;
}

}  // namespace

ReplayWatch::ReplayWatch(engine::Engine& engine, engine::sdl::Window& window,
                         const replay::Replay& run, int speed)
    : engine_(engine), window_(window), run_(run), player_(run), speed_(speed) {}

bool ReplayWatch::Step() {
    if (!verdict_.empty()) {
        return false;
    }
    const engine::InputEvents& viewer = window_.PollEvents();
    if (viewer.quitRequested || viewer.keyDown[std::size_t(engine::Key::Escape)]) {
        verdict_ = "replay: stopped by the viewer at frame " + std::to_string(player_.frame());
        return false;
    }
    if (viewer.keyDown[std::size_t(engine::Key::Right)]) {
        speed_ = NextSpeed(speed_);
    }
    float realDelta = replay::kFrameSeconds;
    for (int i = 0; i < speed_ && !ended_ && diverged_.empty(); ++i) {
        ended_ = !player_.Next(events_, realDelta);
        if (ended_) {
            break;
        }
        engine_.Frame(events_, realDelta);
        const engine::Scene& scene = engine_.world().activeScene();
        // Every frame of a run ends in a level, and a score only grows.
        const replay::RunEnd now = replay::CurrentEnd(engine_);
        if (!replay::IsPlayScene(scene.roster, scene.name) || now.scores > run_.end.scores) {
            diverged_ = "at frame " + std::to_string(player_.frame()) + " (" + Describe(now) + ")";
        }
    }
    window_.EndFrame();
    if (!ended_ && diverged_.empty()) {
        return true;
    }
    Finish();
    return false;
}

void ReplayWatch::Finish() {
    const replay::RunEnd end = replay::CurrentEnd(engine_);
    if (diverged_.empty() && end.scores == run_.end.scores && end.fouls == run_.end.fouls &&
        end.level == run_.end.level) {
        verdict_ = "replay: ended as recorded: " + Describe(end);
        return;
    }
    if (diverged_.empty()) {
        diverged_ = "at its end (" + Describe(end) + ")";
    }
    verdict_ = "replay: this build does not play the run as it was recorded " + diverged_ +
               "; the recording ended with " + Describe(run_.end) + ", so it stopped";
    exitCode_ = 1;
}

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
    if (std::int64_t(run.start.width) * run.start.height > kLargestWatchedScreen) {
        const std::string why = "eggchute: the replay's screen (" +
                                std::to_string(run.start.width) + "x" +
                                std::to_string(run.start.height) + ") is larger than a watch shows";
        std::cerr << why << '\n';
        ReplayRefused(why);
        return kExitStartFailed;
    }
    const auto video = engine::sdl::SdlSubsystem::Video();
    auto windowOptions = RememberedWindowOptions(
        shown, engine.store(), video ? CurrentDisplays() : std::vector<DisplayArea>{});
    windowOptions.fixedSize = true;
    std::unique_ptr<engine::sdl::Window> window =
        engine::sdl::Window::Open(engine.log(), windowOptions);
    if (!window) {
        const std::string why = "eggchute: no window could be opened to watch the replay";
        std::cerr << why << '\n';
        ReplayRefused(why);
        return kExitStartFailed;
    }
    engine.SetRenderBackend(window->MakeRenderBackend(engine.assets(), engine.log()));
    if (!StartReplayedRun(engine, run, shown, std::cerr)) {
        ReplayRefused("eggchute: the replay could not be started");
        return kExitStartFailed;
    }
    ReplayWatch watch(engine, *window, run, options.replaySpeed);
    return RunWatch(watch);
}

}  // namespace app
