#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Time.h"

namespace engine {
class Engine;
struct EngineConfig;
namespace sdl {
class Window;
}
}  // namespace engine

namespace app {

class GameWatch;
struct GameHooks;
struct Options;

// Where a window's backends keep the rasters of the first scenes between runs; empty for none.
std::filesystem::path RasterFolder(const engine::EngineConfig& config);

// One frame of the game in a window: input (the pad's and the autoplayer's on top of the
// platform's), then the engine's frame, which draws only a picture that differs from the last.
// The loop around it is the host's (WindowHost.h).
class WindowFrames {
public:
    WindowFrames(engine::Engine& engine, engine::sdl::Window& window, const GameHooks& hooks,
                 const Options& options);
    // The controllers' rumble goes with the window.
    ~WindowFrames();
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;
    WindowFrames(WindowFrames&&) = delete;

    // Runs one frame `realDelta` seconds after the last; false once the game asks to stop.
    // While the player watches a kept run, the frame is the watch's and the game waits.
    bool Step(float realDelta);
    bool presented() const { return presented_; }  // whether the last step drew a frame
    // How long after the last frame the next may wait for an event: 0 unless the screen has
    // been still and silent a while (one frame when everything on it said when it next
    // changes), and then until the next thing due (World::SecondsToNextWake): a script's
    // Update that says nothing of when it changes is late by at most kUndeclaredWait.
    double stillWait() const;

    static constexpr int kStillAfterFrames = 30;
    static constexpr double kUndeclaredWait = 0.1;
    // A frame's clock advances by at most this (Time::kMaxRealDelta): a longer sleep would
    // leave the game's clock behind the wall's.
    static constexpr double kLongestStillWait = engine::Time::kMaxRealDelta;

    engine::Engine& engine() { return engine_; }
    // The engine on screen: the watch's while one runs, else the game's.
    engine::Engine& shownEngine();
    engine::sdl::Window& window() { return window_; }
    const GameHooks& hooks() const { return hooks_; }

private:
    // The window has one renderer: the game gives its backend (and its pictures) up for the
    // watch and takes a new one back, which draws the waiting picture again at once.
    void BeginWatch(const std::string& which);
    void EndWatch();

    engine::Engine& engine_;
    engine::sdl::Window& window_;
    const GameHooks& hooks_;
    const bool bot_;
    const bool exitAfterFirstFrame_;
    bool ownsVibrator_ = false;
    bool presented_ = false;
    int stillFrames_ = 0;                  // frames in a row that drew nothing and sounded nothing
    long frames_ = 0, drawnAtReport_ = 0;  // for the verbose log: how often a still screen is drawn
    std::unique_ptr<GameWatch> watch_;
    float heardVolume_ = 1;  // the game's listener volume, hushed while a watch runs
};

}  // namespace app
