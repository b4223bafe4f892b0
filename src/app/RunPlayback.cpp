/*
 * Feeds a recording's input to an engine frame by frame and checks the game against the recorded
 * end as it goes. Advance plays the frames and, once the input runs out or the game strays, has
 * Finish write the verdict. Both share diverged_: empty means no mismatch so far, and its text
 * becomes part of the verdict line.
 */
#include "app/RunPlayback.h"

#include "engine/Engine.h"
#include "replay/Recorder.h"

namespace app {

std::string DescribeEnd(const replay::RunEnd& end) {
    return "score " + std::to_string(end.scores) + ", misses " + std::to_string(end.fouls) +
           ", level " + std::to_string(end.level);
}

RunPlayback::RunPlayback(engine::Engine& engine, const replay::Replay& run)
    : engine_(engine), run_(run), player_(run) {}

bool RunPlayback::Advance(int frames, const FrameInput& each) {
    float realDelta = replay::kFrameSeconds;
    for (int i = 0; i < frames && !ended_ && diverged_.empty(); ++i) {
        // When Next has no frame left, the engine is not run again, so Finish reads the state
        // after the last recorded frame.
        ended_ = !player_.Next(events_, realDelta);
        if (ended_) {
            break;
        }
        if (each) {
            each(events_);
        }
        engine_.Frame(events_, realDelta);
        const engine::Scene& scene = engine_.world().activeScene();
        // Every frame of a run ends in a level, and a score only grows.
        const replay::RunEnd now = replay::CurrentEnd(engine_);
        // Reaching the recorded score early is fine: with 120 recorded, 120 passes and 121 stops
        // the run.
        if (!replay::IsPlayScene(scene.roster, scene.name) || now.scores > run_.end.scores) {
            diverged_ =
                "at frame " + std::to_string(player_.frame()) + " (" + DescribeEnd(now) + ")";
        }
    }
    if (!ended_ && diverged_.empty()) {
        return true;
    }
    Finish();
    return false;
}

void RunPlayback::Finish() {
    // Advance comes here again if called after the end; the first verdict stands.
    if (over_) {
        return;
    }
    over_ = true;
    const replay::RunEnd end = replay::CurrentEnd(engine_);
    if (diverged_.empty() && end.scores == run_.end.scores && end.fouls == run_.end.fouls &&
        end.level == run_.end.level) {
        asRecorded_ = true;
        verdict_ = "replay: ended as recorded: " + DescribeEnd(end);
        return;
    }
    if (diverged_.empty()) {
        diverged_ = "at its end (" + DescribeEnd(end) + ")";
    }
    verdict_ = "replay: this build does not play the run as it was recorded " + diverged_ +
               "; the recording ended with " + DescribeEnd(run_.end) + ", so it stopped";
}

}  // namespace app
