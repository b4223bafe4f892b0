// Scene loads and frames of the real game, in process with null audio: the load budget, the
// logic-only frame cost and the cost of a software-rendered frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "engine/Backends.h"
#include "engine/Engine.h"

namespace {

struct SceneSlot {
    const char* roster;
    int buildIndex;
};

constexpr SceneSlot kScenes[] = {{"main", 2}, {"main", 3}, {"main", 7}, {"classic", 0}};

std::unique_ptr<engine::Engine> MakeGame(bool softwareRender) {
    engine::EngineConfig config;
    config.assets = EGGCHUTE_BUILD_ASSETS;
    config.language = "English";
    config.seed = 1;
    engine::EngineBackends backends;
    backends.render = engine::MakeNullRenderBackend(config.width, config.height);
    backends.audio = engine::MakeNullAudioBackend();
    auto game = std::make_unique<engine::Engine>(config, std::move(backends));
    if (softwareRender) {
        game->SetRenderBackend(engine::MakeSoftwareRenderBackend(config.width, config.height,
                                                                 game->assets(), game->log()));
    }
    RegisterGameComponents(game->registry());
    OnGameStart(*game);
    std::string error;
    if (!game->world().LoadRosters(game->assets().root() / "scenes" / "roster.json", error)) {
        return nullptr;
    }
    return game;
}

void SceneLabel(benchmark::State& state, const SceneSlot& slot, engine::Engine& game) {
    state.SetLabel(std::string(slot.roster) + "/" + game.world().activeScene().name);
}

void BM_SceneLoad(benchmark::State& state) {
    const SceneSlot slot = kScenes[state.range(0)];
    auto game = MakeGame(false);
    if (!game || !game->world().LoadSceneNow(slot.roster, slot.buildIndex)) {
        state.SkipWithError("the scene does not load");
        return;
    }
    for (auto _ : state) {
        game->world().LoadSceneNow(slot.roster, slot.buildIndex);
    }
    SceneLabel(state, slot, *game);
}
BENCHMARK(BM_SceneLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Frames after two seconds of warm-up, as the scene stands without input.
void RunFrames(benchmark::State& state, bool render) {
    const SceneSlot slot = kScenes[state.range(0)];
    auto game = MakeGame(render);
    if (!game || !game->world().LoadSceneNow(slot.roster, slot.buildIndex)) {
        state.SkipWithError("the scene does not load");
        return;
    }
    const engine::InputEvents still;
    // A still scene would be drawn once: drawn whole each frame, as a moving one is.
    const auto frame = [&] {
        game->renderer().Invalidate();
        game->Frame(still, 1.0f / 60);
    };
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    SceneLabel(state, slot, *game);
}

void BM_FrameLogic(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_FrameLogic)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_FrameSoftwareRender(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_FrameSoftwareRender)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
