#pragma once
// The real game in process, started at a scene with the autoplayer on, for the play
// benchmarks: the same start as the binary's (components, hooks, rosters, start scene), with
// null audio (unless given another output) and a throw-away data folder.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHooks.h"
#include "app/GameStart.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/HeapTrim.h"
#include "engine/ScreenPlacement.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/Window.h"
#include "state/Stats.h"

namespace bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;
inline constexpr int kMenuFrames = 30;

class PlayingGame {
public:
    // `scene` as --scene takes it; `scores` is the run's score on arrival (0, 200, ...).
    // `rasterizing` InBackground draws as the window does: SVGs made on worker threads.
    PlayingGame(const std::string& scene, int scores, bool gameA, bool softwareRender,
                int width = 1920, int height = 1080,
                engine::sdl::Rasterizing rasterizing = engine::sdl::Rasterizing::OnDraw,
                std::unique_ptr<engine::AudioBackend> audio = nullptr,
                const std::string& language = "English") {
        engine::MapLargeBlocksApart();  // as the binary starts
        std::string pattern = (std::filesystem::temp_directory_path() / "eggchute-bench-XXXXXX");
        if (char* made = ::mkdtemp(pattern.data())) {
            data_ = made;
        }
        engine::EngineConfig config;
        config.assets = EGGCHUTE_BUILD_ASSETS;
        config.dataFolder = data_;
        config.language = language;
        config.seed = 1;
        config.width = width;
        config.height = height;
        engine::EngineBackends backends;
        backends.render = engine::MakeNullRenderBackend(width, height);
        backends.audio = audio ? std::move(audio) : engine::MakeNullAudioBackend();
        engine_ = std::make_unique<engine::Engine>(config, std::move(backends));
        if (softwareRender) {
            engine_->SetRenderBackend(engine::sdl::SdlRenderBackend::CreateSoftware(
                width, height, engine_->assets(), engine_->log(), rasterizing));
        }
        GameStats::Stats::Of(engine()).scores = scores;
        GameStats::Stats::Of(engine()).isGameModeA = gameA;
        app::Options options;
        options.headless = true;
        // The device is entered from the menu, which leaves it the sound holder.
        const bool classic = scene.starts_with("classic/");
        options.scene = classic ? "ChooseTheGame" : scene;
        started_ =
            app::StartGame(*engine_, options, hooks_, std::cerr) && hooks_.bot && hooks_.botInput;
        if (!started_) {
            return;
        }
        hooks_.bot(true);
        if (classic) {
            Frames(kMenuFrames);
            GameStats::Stats::Of(engine()).scores = scores;
            GameStats::Stats::Of(engine()).isGameModeA = gameA;
            engine_->world().LoadScene(scene);
            Frame();
        }
    }
    ~PlayingGame() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    bool started() const { return started_; }
    // Draws into a real window from here on, with the renderer SDL_RENDER_DRIVER picks (under
    // Xvfb: Mesa's GL); false when no window opens (no display).
    bool DrawInWindow(int width, int height) {
        engine::sdl::WindowOptions options;
        options.width = width;
        options.height = height;
        options.fixedSize = true;
        window_ = engine::sdl::Window::Open(engine_->log(), options);
        if (!window_) {
            return false;
        }
        engine_->SetRenderBackend(window_->MakeRenderBackend(engine_->assets(), engine_->log()));
        return true;
    }
    engine::Engine& engine() { return *engine_; }

    // One frame as the headless driver runs it: the bot's presses, then the frame (drawn by
    // the engine's renderer when it differs).
    void Frame() {
        engine::InputEvents events;
        hooks_.botInput(*engine_, events);
        engine_->Frame(events, kFrameSeconds);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // A tap on the named object as the driver's `tap` makes it: pressed in one frame, released
    // in the next. False when no camera shows it. `frameMs` gets each frame's time.
    bool Tap(const std::string& name, std::vector<double>* frameMs = nullptr) {
        const engine::GameObject* object = engine_->world().Find(name);
        const auto centre = object ? engine::ScreenCentre(*engine_, *object) : std::nullopt;
        if (!centre) {
            return false;
        }
        engine::InputEvents press;
        press.pointer = *centre;
        press.pointerMoved = press.pointerDown = press.pointerHeld = true;
        engine::InputEvents release;
        release.pointer = *centre;
        release.pointerUp = true;
        for (const engine::InputEvents* events : {&press, &release}) {
            const auto t0 = std::chrono::steady_clock::now();
            engine_->Frame(*events, kFrameSeconds);
            if (frameMs) {
                frameMs->push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
            }
        }
        return true;
    }

private:
    std::filesystem::path data_;
    std::unique_ptr<engine::sdl::Window> window_;
    std::unique_ptr<engine::Engine> engine_;
    app::GameHooks hooks_;
    bool started_ = false;
};

}  // namespace bench
