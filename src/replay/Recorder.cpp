/*
 * Turns the engine's frames into encoded replays and sets an engine up to play one. BeforeFrame
 * stores the input, and AfterFrame then decides from the scene count and the stats whether that
 * frame extends, ends or precedes a run. Begin captures the starting state and End encodes the
 * recording into last_, which LastRun and TakeEnded hand out. For playback, ApplyStart comes
 * before the scene load and PlaySeed after it.
 */
#include "replay/Recorder.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "replay/ReplayCodec.h"
#include "state/DayRun.h"
#include "state/Stats.h"

namespace replay {
namespace {

// Both games end a run at the third miss.
constexpr int kMissesToLose = 3;

constexpr std::array<std::string_view, 4> kPoses{"LU", "LD", "RU", "RD"};

// An unknown pose falls back to index 3, "RD", so the result is a valid index into kPoses.
int PoseIndex(const std::string& pose) {
    const auto it = std::find(kPoses.begin(), kPoses.end(), pose);
    return it == kPoses.end() ? 3 : int(it - kPoses.begin());
}

std::string SceneName(const engine::Scene& scene) {
    return scene.roster == "main" ? scene.name : scene.roster + "/" + scene.name;
}

bool FreshRun(const GameStats::Stats& stats) {
    return stats.scores == 0 && stats.fouls == 0;
}

}  // namespace

void Recorder::BeforeFrame(const engine::InputEvents& events, float realDelta) {
    frame_.events = events;
    frame_.realDelta = realDelta;
}

void Recorder::AfterFrame(engine::Engine& engine) {
    const engine::Scene& scene = engine.world().activeScene();
    const long built = engine.world().scenesBuilt();
    // scenesSeen_ starts at -1, so a first call that finds any scene built counts as a load.
    const bool loaded = built != scenesSeen_;
    scenesSeen_ = built;
    const bool play = IsPlayScene(scene.roster, scene.name);
    // A level loaded with points or misses on the board continues the run; one loaded at 0 and 0
    // starts a new run, so the old one is closed below.
    if (current_ && (!loaded || (play && !FreshRun(GameStats::Stats::Of(engine))))) {
        // The old count becomes the index: the first recorded frame is 0 and leaves frames at 1.
        frame_.frame = current_->header.frames++;
        current_->inputs.Add(frame_);
        current_->header.end = CurrentEnd(engine);
        // A lost run is over: it is kept at once, while the lose panel still offers to watch it.
        if (current_->header.end.fouls >= kMissesToLose || current_->header.frames >= kMostFrames) {
            End();
        }
        return;
    }
    // The frame that left the run (its last input loaded another scene) is not part of it: a
    // replay ends on the run's own last picture.
    if (current_) {
        End();
    }
    if (loaded && play) {
        Begin(engine);
    }
}

void Recorder::Begin(engine::Engine& engine) {
    const engine::Scene& scene = engine.world().activeScene();
    Replay run;
    run.version = EGGCHUTE_VERSION;
    RunStart& s = run.start;
    const GameStats::Stats& stats = GameStats::Stats::Of(engine);
    s.scene = SceneName(scene);
    // The clamps here keep values within the bounds ReadStart checks; a negative number would be
    // written as a huge unsigned one and refused on decoding.
    s.day = std::clamp(stats.dayRun, 0, 1'000'000);
    // Everyone's run of a day draws the same eggs.
    s.seed = s.day != 0 ? GameStats::DaySeed(s.day) : engine.random().Next();
    s.gameA = stats.isGameModeA;
    s.controlsOn = stats.isControlsOn;
    s.gameSpeed = stats.gameSpeed;
    s.scores = std::clamp(stats.scores, 0, kMostScore);
    s.fouls = std::clamp(stats.fouls, 0, kMostFouls);
    const engine::Store& store = engine.store();
    const char* best = GameStats::BestScoreKey(stats);
    s.record = store.HasKey(best) ? std::clamp(store.GetInt(best, 0), 0, kMostScore) : -1;
    s.wolfPose = PoseIndex(stats.wolfPose);
    s.time = engine.time().exactTime();
    s.realTime = engine.time().exactRealtime();
    s.timeScale = engine.time().timeScale();
    s.language = engine.config().language.substr(0, kMostNameBytes);
    s.width = engine.screenWidth();
    s.height = engine.screenHeight();
    run.end = CurrentEnd(engine);
    // Seeds the generator even when the seed was just drawn from it, so that the recorded run and
    // its replay start from the same generator state.
    PlaySeed(engine, s);
    current_.emplace();
    current_->header = std::move(run);
}

void Recorder::End() {
    // Encoding has to come before the reset, which destroys the header and inputs.
    last_ = Encode(current_->header, current_->inputs);
    current_.reset();
    endedUntaken_ = true;
}

std::optional<std::string> Recorder::TakeEnded() {
    // Reads and clears the flag in one step; last_ is kept for LastRun. If two runs ended since
    // the last call, only the later one is returned.
    if (!std::exchange(endedUntaken_, false)) {
        return std::nullopt;
    }
    return last_;
}

std::string Recorder::LastRun() const {
    return current_ ? Encode(current_->header, current_->inputs) : last_;
}

void ApplyStart(engine::Engine& engine, const RunStart& start) {
    GameStats::Stats& stats = GameStats::Stats::Of(engine);
    stats.isGameModeA = start.gameA;
    stats.dayRun = start.day;
    stats.isControlsOn = start.controlsOn;
    stats.gameSpeed = start.gameSpeed;
    stats.scores = start.scores;
    stats.fouls = start.fouls;
    stats.isPaused = false;
    stats.wolfPose = std::string(kPoses[std::size_t(start.wolfPose) % kPoses.size()]);
    // The key is chosen from the stats, so the mode and day are set before this call.
    const char* best = GameStats::BestScoreKey(stats);
    if (start.record >= 0) {
        engine.store().SetInt(best, start.record);
    } else {
        engine.store().DeleteKey(best);
    }
    engine.time().Restore(start.time, start.realTime, start.timeScale);
}

void PlaySeed(engine::Engine& engine, const RunStart& start) {
    engine.random().Seed(start.seed);
}

RunEnd CurrentEnd(engine::Engine& engine) {
    const engine::Scene& scene = engine.world().activeScene();
    const GameStats::Stats& stats = GameStats::Stats::Of(engine);
    return {std::clamp(stats.scores, 0, kMostScore), std::clamp(stats.fouls, 0, kMostFouls),
            LevelOf(SceneName(scene))};
}

}  // namespace replay
