#pragma once

#include <optional>
#include <string>

#include "engine/Input.h"
#include "replay/Replay.h"
#include "replay/ReplayCodec.h"

namespace engine {
class Engine;
}

namespace replay {

// Keeps every run as a replay. The host hands it each frame's final input (after the pad and
// the bot) before the engine runs it, and calls AfterFrame once it has run; a run begins when a
// level loads from outside a run (or a new game reloads one) and ends when the game leaves the
// levels. At the start of a run it draws the run's own seed (a run of the day takes its day's),
// so the run depends on nothing the menus drew before it.
class Recorder {
public:
    void BeforeFrame(const engine::InputEvents& events, float realDelta);
    void AfterFrame(engine::Engine& engine);
    // The run being played, else the last one that ended, as replay bytes; empty before the
    // first run.
    std::string LastRun() const;
    // The bytes of a run that ended since the last call, once; nothing when none did.
    std::optional<std::string> TakeEnded();

private:
    void Begin(engine::Engine& engine);
    void End();

    struct Recording {
        Replay header;  // its inputs stay empty: they are in `inputs`
        InputWriter inputs;
    };
    std::optional<Recording> current_;
    std::string last_;
    bool endedUntaken_ = false;
    FrameInput frame_;
    long scenesSeen_ = -1;
};

// What a fresh process sets before the run's scene loads: the run record, the best score
// and the clocks, as the replay found them. The seed is for after the load (PlaySeed).
void ApplyStart(engine::Engine& engine, const RunStart& start);
// After the scene has loaded: the run's seed.
void PlaySeed(engine::Engine& engine, const RunStart& start);
// The end of a run as the game shows it now.
RunEnd CurrentEnd(engine::Engine& engine);

}  // namespace replay
