#include "app/WindowFrames.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/CommandLine.h"
#include "app/GameHooks.h"
#include "app/GameWatch.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/sdl/Window.h"

namespace app {

// Rasters of the first scenes kept between runs make the next start's pictures a read. Not in
// the browser: its data folder lives in memory and is copied whole into the page's storage
// at each save, where tens of megabytes of pixels would cost more than they spare.
std::filesystem::path RasterFolder([[maybe_unused]] const engine::EngineConfig& config) {
#ifdef __EMSCRIPTEN__
    return {};
#else
    return config.dataFolder.empty() ? std::filesystem::path{} : config.dataFolder / "rasters";
#endif
}
namespace {

constexpr long kReportEveryFrames = 600;

bool Any(const auto& flags) {
    // Iterators, not ranges: the browser build's standard library has no ranges algorithms.
    return std::any_of(std::begin(flags), std::end(flags), [](bool on) { return on; });
}

// Held keys and buttons too: a script may act on them every frame.
bool AnyInput(const engine::InputEvents& e) {
    return e.pointerDown || e.pointerUp || e.pointerHeld || e.pointerMoved || e.focusChange != 0 ||
           e.resized || e.exposed || Any(e.keyDown) || Any(e.keyUp) || Any(e.keyHeld) ||
           Any(e.padDown) || Any(e.padUp) || Any(e.padHeld);
}

}  // namespace

WindowFrames::WindowFrames(engine::Engine& engine, engine::sdl::Window& window,
                           const GameHooks& hooks, const Options& options)
    : engine_(engine),
      window_(window),
      hooks_(hooks),
      bot_(options.bot && hooks.bot),
      exitAfterFirstFrame_(options.exitAfterFirstFrame) {
    // A host with a vibrator of its own (the browser's) keeps it.
    if (!engine_.platform().hasVibrator()) {
        engine_.platform().SetVibrator(
            [&window](int milliseconds) { window.gamepads().Rumble(milliseconds); });
        ownsVibrator_ = true;
    }
    if (bot_) {
        hooks.bot(true);
    }
}

WindowFrames::~WindowFrames() {
    if (ownsVibrator_) {
        engine_.platform().SetVibrator({});
    }
}

engine::Engine& WindowFrames::shownEngine() {
    return watch_ ? watch_->engine() : engine_;
}

void WindowFrames::BeginWatch(const std::string& which) {
    // The watch is silent, and the waiting game's loops hush under it.
    heardVolume_ = engine_.audio().listenerVolume();
    engine_.audio().SetListenerVolume(0);
    engine_.SetRenderBackend(
        engine::MakeNullRenderBackend(engine_.screenWidth(), engine_.screenHeight()));
    std::string error;
    watch_ = GameWatch::Start(
        engine_, which,
        [this](engine::Assets& assets, engine::Log& log) {
            return window_.MakeRenderBackend(assets, log);
        },
        error);
    if (!watch_) {
        engine_.log().Warning("watch: " + error);
        EndWatch();
    }
}

void WindowFrames::EndWatch() {
    watch_.reset();
    engine_.SetRenderBackend(
        window_.MakeRenderBackend(engine_.assets(), engine_.log(), RasterFolder(engine_.config())));
    engine_.audio().SetListenerVolume(heardVolume_);
    stillFrames_ = 0;
}

bool WindowFrames::Step(float realDelta) {
    if (watch_) {
        const engine::InputEvents& viewer = window_.PollEvents();
        if (!watch_->Step(viewer, realDelta)) {
            EndWatch();
        }
        presented_ = true;
        stillFrames_ = 0;
        return !viewer.quitRequested;
    }
    engine::InputEvents events = window_.PollEvents();
    if (hooks_.padInput) {
        hooks_.padInput(engine_, events);
    }
    if (bot_ && hooks_.botInput) {
        hooks_.botInput(engine_, events);
    }
    // The frame of the tests and the headless driver; the renderer draws only a frame that
    // differs from the last, so a still menu costs a frame of logic and a sleep.
    const long drawnBefore = engine_.renderer().drawnFrames();
    if (hooks_.beforeFrame) {
        hooks_.beforeFrame(events, realDelta);
    }
    engine_.Frame(events, realDelta);
    if (hooks_.afterFrame) {
        hooks_.afterFrame(engine_);
    }
    const long drawn = engine_.renderer().drawnFrames();
    presented_ = drawn != drawnBefore;
    if (presented_ || AnyInput(events) || engine_.audio().backend().sounding()) {
        stillFrames_ = 0;
    } else if (stillFrames_ < kStillAfterFrames) {
        ++stillFrames_;
    }
    if (++frames_ % kReportEveryFrames == 0) {
        engine_.log().Debug("window: drew " + std::to_string(drawn - drawnAtReport_) +
                            " of the last " + std::to_string(kReportEveryFrames) + " frames");
        drawnAtReport_ = drawn;
    }
    if (auto which = engine_.platform().TakeWatchRequest()) {
        BeginWatch(*which);
    }
    return !(events.quitRequested || engine_.platform().quitRequested() || exitAfterFirstFrame_);
}

double WindowFrames::stillWait() const {
    if (stillFrames_ == 0 || bot_) {
        return 0;
    }
    const double due = engine_.world().SecondsToNextWake(kUndeclaredWait);
    // Where everything said when it next changes, one quiet frame is enough (a lamp's turn drew
    // one frame); else the screen is watched for a while before it is taken as still.
    if (stillFrames_ < kStillAfterFrames && due <= kUndeclaredWait) {
        return 0;
    }
    // A picture still being made, or a write the store retries, lands without an event.
    if (engine_.renderer().incomplete() || engine_.store().hasUnwritten()) {
        return std::min(due, kUndeclaredWait);
    }
    return std::min(kLongestStillWait, due);
}

}  // namespace app
