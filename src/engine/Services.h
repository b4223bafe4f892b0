#pragma once
// What a component or game code reaches of its engine context, declared without the services'
// own headers: a file includes Services.h and the header of each service it uses, so a change to
// one service rebuilds only its users, and a change to the frame loop (Engine.h) almost nothing.

#include <string_view>

#include "engine/StateSlots.h"

namespace engine {

class Assets;
class Audio;
class Engine;
class Input;
class Log;
class MoviePlayer;
class Physics2D;
class Platform;
class Random;
class Registry;
class RenderBackend;
class Store;
class Time;
class World;

// The services of one engine, owned by it and valid while it lives. A world carries the
// services of the engine that made it; components reach them through their object's world.
class Services {
public:
    explicit Services(Engine& engine) : engine_(engine) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Registry& registry() const;
    World& world() const;
    Assets& assets() const;
    Time& time() const;
    Input& input() const;
    Log& log() const;
    Random& random() const;
    Store& store() const;
    Platform& platform() const;
    Physics2D& physics() const;
    Audio& audio() const;
    MoviePlayer& movie() const;
    RenderBackend& renderer() const;
    int screenWidth() const;
    int screenHeight() const;
    // A scene that will probably load next: see Engine::PrepareScene.
    void PrepareScene(std::string_view name) const;
    // The engine's one T of the game's own state (the run's stats, the sound player, the
    // language tables...): made at its first use, it lives as long as the engine.
    template <class T>
    T& state() const {
        return states().Get<T>();
    }

private:
    StateSlots& states() const;

    Engine& engine_;
};

}  // namespace engine
