// The engine's own cost of a frame on an idle scene (updates, routines, delayed calls, lists)
// and of one store write. Heap allocations per frame are counted by this binary's operator new.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/Engine.h"
#include "engine/Registry.h"

#include "CountedNew.h"

namespace {

namespace fs = std::filesystem;

// Per-frame work of the kind game components do: read the clock, move a little.
class Drifter : public engine::Component {
public:
    float speed = 0.1f;
    void Update() override {
        engine::Vec3 p = transform().localPosition();
        p.x += speed * engine().time().deltaTime();
        transform().SetLocalPosition(p);
    }
};

// Present but idle: no per-frame work, a routine waiting a long time, a far delayed call.
class Sleeper : public engine::Component {
public:
    void Later() {}
    void Start() override {
        StartRoutine(Wait());
        Invoke(engine::MessageName<void>{"Later"}, 3600);
    }
    engine::Routine Wait() {
        for (;;) {
            co_await engine::WaitSeconds(3600);
        }
    }
};

// Wakes each frame: a routine that waits one frame at a time.
class Pulse : public engine::Component {
public:
    int beats = 0;
    void Start() override { StartRoutine(Beat()); }
    engine::Routine Beat() {
        for (;;) {
            ++beats;
            co_await engine::NextFrame();
        }
    }
};

engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.assets = fs::temp_directory_path();
    config.seed = 1;
    return config;
}

// 100 objects, each with a child: 200 updating components, 100 idle ones, 20 per-frame
// routines, 100 long waits and 100 far delayed calls.
void BuildIdleScene(engine::Engine& engine) {
    engine.registry().Add<Drifter>("Drifter").Field("speed", &Drifter::speed);
    engine.registry().Add<Sleeper>("Sleeper").Message("Later", &Sleeper::Later);
    engine.registry().Add<Pulse>("Pulse");
    engine::World& world = engine.world();
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& object = world.CreateObject("Item" + std::to_string(i));
        object.AddComponent<Drifter>();
        object.AddComponent<Sleeper>();
        engine::GameObject& child = world.CreateObject("Part", &object);
        child.AddComponent<Drifter>();
        if (i % 5 == 0) {
            child.AddComponent<Pulse>();
        }
    }
}

void BM_IdleSceneFrame(benchmark::State& state) {
    const long atStart = bench::allocations.load();
    engine::Engine engine(Config(), engine::EngineBackends{});
    BuildIdleScene(engine);
    if (bench::allocations.load() == atStart) {
        state.SkipWithError("operator new is not counted: the figure below would be empty");
        return;
    }
    const engine::InputEvents events;
    for (int i = 0; i < 120; ++i) {  // starts, first list build, warm caches
        engine.Frame(events, 1.0f / 60.0f);
    }
    const long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.Frame(events, 1.0f / 60.0f);
        ++frames;
    }
    const long after = bench::allocations.load();
    state.counters["allocs_per_frame"] = double(after - before) / double(frames ? frames : 1);
    state.counters["components"] = 320;
}
BENCHMARK(BM_IdleSceneFrame);

void BM_StoreWrite(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("eggchute_store_bench_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        engine::Log log;
        engine::Store store(folder, log);
        int value = 0;
        for (auto _ : state) {
            store.SetInt("Scores", ++value);
        }
        store.Flush();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_StoreWrite);

}  // namespace
