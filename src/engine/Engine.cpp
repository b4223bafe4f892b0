/*
 * Builds the engine's parts, runs one frame at a time and takes the parts down in a fixed order.
 * Backends the caller leaves null get a default. Frame has two paths: under a playing movie the
 * scene stands still; otherwise time, arrivals, physics, input, updates and drawing follow in
 * sequence. Some parts hold references to others, so the order of construction and destruction
 * matters.
 */
#include "engine/Engine.h"

#include <cassert>
#include <chrono>

#include "engine/Backends.h"
#include "engine/PointerDispatch.h"
#include "engine/Render.h"
#include "engine/Scene.h"

namespace engine {

namespace {

std::uint64_t ClockSeed() {
    return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

Engine::Engine(EngineConfig config, EngineBackends backends)
    : config_(std::move(config)), pointer_(std::make_unique<PointerDispatch>()) {
    log_.SetVerbose(config_.verbose);
    // A seed of 0 counts as not given and is replaced from the clocks; another value is used as it
    // is.
    random_.Seed(config_.seed ? config_.seed : ClockSeed());
    platform_.SetLanguageOverride(config_.language);
    platform_.SetClock([this] { return time_.exactRealtime(); });
    if (!config_.language.empty() && !Platform::NamesALanguage(config_.language)) {
        // Not quoted: it may be any bytes, and it is on the player's own command line.
        log_.Warning(
            "the language given with --lang is none the game knows; using \"Unknown\" "
            "(English texts)");
    }
    assets_ = std::make_unique<Assets>(config_.assets, &log_);
    store_ = std::make_unique<Store>(config_.dataFolder, log_);
    world_ = std::make_unique<World>(&services_);
    // The assets are made before the world, so this link has to be set afterwards.
    assets_->SetWorld(world_.get());
    render_ = backends.render ? std::move(backends.render)
                              : MakeNullRenderBackend(config_.width, config_.height);
    audio_ = std::make_unique<Audio>(backends.audio ? std::move(backends.audio)
                                                    : MakeNullAudioBackend());
    audio_->backend().SetLog(log_);
    // The default movie player takes a reference to the audio, which must therefore exist first.
    movie_ = backends.movie ? std::move(backends.movie)
                            : MakeFfmpegMoviePlayer(*audio_, log_, config_.assets / "movies");
    physics_ = MakeBox2DPhysics(*world_);
}

Engine::~Engine() {
    // Handlers of the last scene still see every service; then the parts go in an order in
    // which nothing refers to a part already gone.
    world_->Shutdown();
    // Physics was built on the world and the default movie player on the audio, so they go before
    // what they refer to. The audio goes before the assets because clips must outlive the audio
    // backend.
    physics_.reset();
    movie_.reset();
    world_.reset();
    audio_.reset();
    render_.reset();
    store_.reset();
    assets_.reset();
}

void Engine::PrepareScene(std::string_view name) {
    // The scene file is not read ahead for a backend that would make no use of it.
    if (!render_->preparesAhead()) {
        return;
    }
    if (std::unique_ptr<Scene> scene = world_->ReadSceneAhead(name)) {
        render_->Prepare(std::move(scene));
    }
}

void Engine::SetRenderBackend(std::unique_ptr<RenderBackend> backend) {
    render_ = backend ? std::move(backend) : MakeNullRenderBackend(config_.width, config_.height);
}

void Engine::RefitToScreen() {
    const int width = screenWidth(), height = screenHeight();
    if (width == fittedWidth_ && height == fittedHeight_) {
        return;
    }
    // The fitted size is remembered, so frames at an unchanged size skip the walk over the
    // objects.
    fittedWidth_ = width;
    fittedHeight_ = height;
    world_->ForEachObject([width, height](GameObject& object) {
        if (Camera* camera = object.GetComponent<Camera>()) {
            camera->ApplyFit(width, height);
        }
    });
}

void Engine::Frame(const InputEvents& events, float realDelta) {
    if (events.quitRequested) {
        platform_.Quit();
    }
    if (events.resized || events.exposed) {
        render_->Invalidate();
    }
    // A window can change size between any two frames; the interface follows by itself.
    RefitToScreen();
    if (movie_->isPlaying()) {
        // The scene stands still under the movie: no clocks, no handlers, input dropped.
        input_.SetFrame(InputEvents{}, InputEvents{});
        movie_->Advance(realDelta);
        audio_->backend().Update();
        render_->Render(*world_);  // the backend draws the movie's picture
        render_->Present();
    } else {
        World& world = *world_;
        world.BeginFrameSteps();
        input_.SetFrame(events, pointer_->Screen(*this, events));
        if (events.focusChange != 0) {
            world.NotifyFocus(events.focusChange > 0);
        }
        // The clocks move before the steps below read them for physics, due calls, routines and
        // players.
        time_.Advance(realDelta);
        if (assets_->SettleArrivals()) {
            // Waiting loops start before this frame's handlers run, so those already find them
            // playing.
            audio_->StartArrived();
        }
        world.RunPendingStarts();
        // Physics gets no step of zero length when game time stands still.
        if (time_.deltaTime() > 0) {
            physics_->Step(time_.deltaTime());
        }
        pointer_->Dispatch(*this, events);
        world.RunUpdates();
        world.RunDueInvokes(time_.time());
        world.ResumeRoutines(time_.time(), time_.realtimeSinceStartup());
        world.AdvancePlayers(time_.deltaTime());
        world.EndFrameSteps();
        // Pending destruction comes after the handlers and before drawing, so the picture is made
        // from what remains.
        world.DestroyPending();
        audio_->backend().Update();
        render_->Render(world);
        render_->Present();
        // A scene change waits until the frame is drawn, so the steps above finish on the scene
        // they began with.
        if (world.hasPendingLoad()) {
            world.ApplyPendingLoad();
        }
    }
    // Reached from both paths, so the store is updated during a movie too.
    store_->Update();
    if (platform_.TakeFirstQuit()) {
        store_->Flush();
    }
}

}  // namespace engine
