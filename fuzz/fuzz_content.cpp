// The content loaders on arbitrary files: a scene, a prefab, an animation clip or an armature
// (the first byte picks which) loads or fails with a message, never crashes. They run inside
// one engine with the game's components registered and the build's real assets, so references
// in the input may resolve to real prefabs, clips and sprites.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "engine/Backends.h"
#include "engine/ContentLoaders.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneReader.h"

namespace {

namespace fs = std::filesystem;

struct Harness {
    std::unique_ptr<engine::Engine> engine;
    fs::path file;

    Harness() {
        engine::EngineConfig config;
        config.assets = EGGCHUTE_BUILD_ASSETS;
        config.language = "English";
        config.seed = 1;
        engine::EngineBackends backends;
        backends.render = engine::MakeNullRenderBackend(config.width, config.height);
        backends.audio = engine::MakeNullAudioBackend();
        engine = std::make_unique<engine::Engine>(config, std::move(backends));
        RegisterGameComponents(engine->registry());
        const fs::path folder =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        file = folder / ("eggchute-fuzz-" + std::to_string(::getpid()) + ".json");
    }
    ~Harness() {
        std::error_code ec;
        fs::remove(file, ec);
    }
};

Harness& Get() {
    static Harness harness;
    return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    Harness& h = Get();
    {
        std::ofstream out(h.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    }
    engine::Engine& e = *h.engine;
    const auto prefabs = [&e](std::string_view name) { return e.world().PrefabAsset(name); };
    std::string error;
    switch (data[0] % 4) {
        case 0: {
            engine::Scene scene;
            engine::SceneReader(h.file, e.registry(), e.assets(), prefabs, &e.world())
                .ReadScene(scene);
            break;
        }
        case 1:
            engine::SceneReader(h.file, e.registry(), e.assets(), prefabs, &e.world())
                .ReadPrefab("fuzz");
            break;
        case 2:
            engine::LoadAnimationClip(h.file, e.assets(), error);
            break;
        default:
            engine::LoadArmatureData(h.file, e.assets(), error);
            break;
    }
    e.log().TakeLines();  // the log keeps lines for the driver; keep memory flat
    return 0;
}
