// The engine's frame with many moving trigger items, as the field's items roll: kinematic
// bodies with trigger circles moved by their transforms each frame, a few touching at a time.
// Heap allocations per frame are counted by this binary's operator new.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Registry.h"

#include "CountedNew.h"

namespace {

// Rolls along its own lane and wraps round, so items keep passing each other.
class Roller : public engine::Component {
public:
    float speed = 1;
    void Update() override {
        engine::Vec3 p = transform().localPosition();
        p.x += speed * engine().time().deltaTime();
        if (p.x > 16) {
            p.x -= 32;
        }
        transform().SetLocalPosition(p);
    }
};

void BM_MovingTriggers(benchmark::State& state) {
    const int items = int(state.range(0));
    engine::EngineConfig config;
    config.assets = std::filesystem::temp_directory_path();
    config.seed = 1;
    engine::Engine engine(config, engine::EngineBackends{});
    engine::RegisterEngineComponents(engine.registry());
    engine.registry().Add<Roller>("Roller");
    // Lanes of 32 units, items a unit apart, every other lane the other way: each item
    // overlaps its neighbours now and then.
    for (int i = 0; i < items; ++i) {
        engine::GameObject& o = engine.world().CreateObject("Item" + std::to_string(i));
        const int lane = i / 32;
        o.transform().SetPosition({float(i % 32) - 16.0f, float(lane) * 0.8f, 0});
        o.AddComponent<engine::Rigidbody2D>().bodyType = engine::BodyType::Kinematic;
        auto& circle = o.AddComponent<engine::CircleCollider2D>();
        circle.isTrigger = true;
        circle.radius = 0.45f;
        o.AddComponent<Roller>().speed = lane % 2 ? -1.5f : 1.0f + 0.01f * float(i % 7);
    }
    const engine::InputEvents events;
    for (int i = 0; i < 120; ++i) {
        engine.Frame(events, 1.0f / 60.0f);
    }
    const long before = bench::allocations.load();
    for (auto _ : state) {
        engine.Frame(events, 1.0f / 60.0f);
    }
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = double(bench::allocations.load() - before) / frames;
    state.counters["items"] = items;
}
BENCHMARK(BM_MovingTriggers)->RangeMultiplier(4)->Range(16, 1024)->Unit(benchmark::kMicrosecond);

}  // namespace
