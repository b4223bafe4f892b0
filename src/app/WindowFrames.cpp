#include "app/WindowFrames.h"

#include <string>

#include "app/CommandLine.h"
#include "app/GameHooks.h"
#include "engine/Engine.h"
#include "engine/sdl/Window.h"

namespace app {
namespace {

constexpr long kReportEveryFrames = 600;

}  // namespace

WindowFrames::WindowFrames(engine::Engine& engine, engine::sdl::Window& window,
                           const GameHooks& hooks, const Options& options)
    : engine_(engine),
      window_(window),
      hooks_(hooks),
      bot_(options.bot && hooks.bot),
      exitAfterFirstFrame_(options.exitAfterFirstFrame) {
    if (bot_) {
        hooks.bot(true);
    }
}

bool WindowFrames::Step(float realDelta) {
    engine::InputEvents events = window_.PollEvents();
    if (hooks_.padInput) {
        hooks_.padInput(events);
    }
    if (bot_ && hooks_.botInput) {
        hooks_.botInput(events);
    }
    // The frame of the tests and the headless driver; the renderer draws only a frame that
    // differs from the last, so a still menu costs a frame of logic and a sleep.
    const long drawnBefore = engine_.renderer().drawnFrames();
    engine_.Frame(events, realDelta);
    const long drawn = engine_.renderer().drawnFrames();
    presented_ = drawn != drawnBefore;
    if (++frames_ % kReportEveryFrames == 0) {
        engine_.log().Debug("window: drew " + std::to_string(drawn - drawnAtReport_) +
                            " of the last " + std::to_string(kReportEveryFrames) + " frames");
        drawnAtReport_ = drawn;
    }
    return !(events.quitRequested || engine_.platform().quitRequested() || exitAfterFirstFrame_);
}

}  // namespace app
