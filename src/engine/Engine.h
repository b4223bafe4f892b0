#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/EngineComponents.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Movie.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/RenderBackend.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

class PointerDispatch;

struct EngineConfig {
    std::filesystem::path assets;      // the assets folder
    std::filesystem::path dataFolder;  // holds prefs.sqlite; empty = memory only
    std::string language;              // --lang; empty = locale
    unsigned long long seed = 0;       // 0 = from the clock
    int width = 1920, height = 1080;
    bool verbose = false;
};

struct EngineBackends {
    std::unique_ptr<RenderBackend> render;  // null = NullRenderBackend
    std::unique_ptr<AudioBackend> audio;    // null = NullAudioBackend
    std::unique_ptr<MoviePlayer> movie;     // null = FFmpeg player decoding silently
};

// An engine context. Created by main() (or a test; several may live side by side); owns every
// service; Frame() runs one frame in the fixed order. Only what runs frames includes this
// header: components reach the services through their world (Services.h), other code is handed
// the Services or the Engine it works for.
class Engine {
public:
    Engine(EngineConfig config, EngineBackends backends);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Services& services() { return services_; }
    Registry& registry() { return registry_; }
    World& world() { return *world_; }
    Assets& assets() { return *assets_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Store& store() { return *store_; }
    Platform& platform() { return platform_; }
    Physics2D& physics() { return *physics_; }
    Audio& audio() { return *audio_; }
    MoviePlayer& movie() { return *movie_; }
    RenderBackend& renderer() { return *render_; }
    StateSlots& states() { return states_; }
    const EngineConfig& config() const { return config_; }
    int screenWidth() const { return render_->width(); }
    int screenHeight() const { return render_->height(); }

    // One frame, the same in the window, headless, benchmarks and tests: input, clocks
    // (realDelta capped), starts, physics, pointer handlers, updates, delayed calls, routines,
    // animation, destruction, audio, render, load. The render backend draws only a frame that
    // differs from the last one it drew.
    void Frame(const InputEvents& events, float realDelta);
    // A scene that will probably load next (the next level): its pictures are made off the
    // frame, so the load shows a whole frame at once. Costs nothing where nothing is drawn.
    void PrepareScene(std::string_view name);
    // Replace a backend after start (tests, screenshots).
    void SetRenderBackend(std::unique_ptr<RenderBackend> backend);

private:
    // Cameras that keep a view refit when the screen has changed size since the last frame.
    void RefitToScreen();

    EngineConfig config_;
    StateSlots states_;  // the game's own state; released last, after the world
    Services services_{*this};
    Log log_;
    Registry registry_;
    Time time_;
    Input input_;
    Random random_;
    Platform platform_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<MoviePlayer> movie_;
    std::unique_ptr<RenderBackend> render_;
    std::unique_ptr<PointerDispatch> pointer_;
    int fittedWidth_ = 0, fittedHeight_ = 0;  // the screen the cameras were last refit to
};

}  // namespace engine
