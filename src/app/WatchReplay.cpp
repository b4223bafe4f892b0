/*
 * Shows a recorded run in a window, played by an engine of its own. WatchReplay builds the engine,
 * opens a window of the recorded size, starts the run and hands a ReplayWatch to the host's
 * RunWatch. Each Step polls the viewer, plays a few recorded frames through RunPlayback and ends
 * one window frame. The viewer's input steers only the watch and never reaches the replayed game.
 */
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

// A 4K screen: a canvas that size is a few tens of MB, where a link's 16384x16384 would be 1 GB.
constexpr std::int64_t kLargestWatchedScreen = 3840 * 2160;

}  // namespace

// Doubles until 4, then wraps: 1, 2, 4, 1. A start value of 3 would go to 6 and then back to 1.
int NextWatchSpeed(int speed) {
    return speed >= 4 ? 1 : speed * 2;
}

ReplayWatch::ReplayWatch(engine::Engine& engine, engine::sdl::Window& window,
                         const replay::Replay& run, int speed)
    : window_(window), playback_(engine, run), speed_(speed) {}

bool ReplayWatch::Step() {
    // A verdict marks the watch as over, so further calls neither poll nor play.
    if (!verdict_.empty()) {
        return false;
    }
    const engine::InputEvents& viewer = window_.PollEvents();
    // Stopping early leaves exitCode_ at 0: only a run that did not come out as recorded gives 1.
    if (viewer.quitRequested || viewer.keyDown[std::size_t(engine::Key::Escape)]) {
        verdict_ = "replay: stopped by the viewer at frame " + std::to_string(playback_.frame());
        return false;
    }
    if (viewer.keyDown[std::size_t(engine::Key::Right)]) {
        speed_ = NextWatchSpeed(speed_);
    }
    // At speed 4 the engine runs up to four recorded frames for this one window frame.
    const bool going = playback_.Advance(speed_);
    window_.EndFrame();
    if (going) {
        return true;
    }
    verdict_ = playback_.verdict();
    exitCode_ = playback_.asRecorded() ? 0 : 1;
    return false;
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
    // Makes RememberedWindowOptions take this size over a kept one and leave fullscreen off.
    shown.sizeGiven = true;
    // The area counts, not the sides: 3840x2160 and 2160x3840 both pass, 4096x2160 is refused.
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
    // The window's renderer goes in before the level loads, as scenes may size themselves to the
    // screen while loading.
    engine.SetRenderBackend(window->MakeRenderBackend(engine.assets(), engine.log()));
    if (!StartReplayedRun(engine, run, shown, std::cerr)) {
        ReplayRefused("eggchute: the replay could not be started");
        return kExitStartFailed;
    }
    ReplayWatch watch(engine, *window, run, options.replaySpeed);
    return RunWatch(watch);
}

}  // namespace app
