#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/RunPlayback.h"
#include "engine/Input.h"
#include "engine/RenderBackend.h"
#include "replay/Replay.h"

namespace engine {
class Assets;
class Engine;
class GameObject;
class Log;
}  // namespace engine

namespace app {

// A kept run watched inside the running game: a second engine over the same screen, with its
// store in memory, plays the run while the player's game waits, untouched, for it to end. The
// host hands it the viewer's input each shown frame; the viewer's presses only ever reach the
// watch's controls (WatchSpeed, WatchStop, WatchBack), never the replayed game, whose input is
// the recording's. The recorded taps are shown as fading marks where they landed.
class GameWatch {
public:
    using MakeRenderer =
        std::function<std::unique_ptr<engine::RenderBackend>(engine::Assets&, engine::Log&)>;

    // The run `which` ("last" or "best") kept in the player's store, started in a game of its
    // own on a screen of the player's size; nothing, with why in `error`, when there is none or
    // it cannot play.
    static std::unique_ptr<GameWatch> Start(engine::Engine& player, const std::string& which,
                                            const MakeRenderer& makeRenderer, std::string& error);
    ~GameWatch();

    // One shown frame, `realDelta` seconds after the last: the viewer's controls, then x1, x2
    // or x4 recorded frames. False once the viewer has gone back (or closed the window).
    bool Step(const engine::InputEvents& viewer, float realDelta);

    engine::Engine& engine() { return *engine_; }
    int speed() const { return speed_; }
    bool over() const { return playback_->over(); }
    bool asRecorded() const { return playback_->asRecorded(); }
    const std::string& verdict() const { return playback_->verdict(); }

    static constexpr int kTapMarks = 6;
    static constexpr float kTapMarkSeconds = 0.8f;

private:
    GameWatch(engine::Engine& player, replay::Replay run, std::unique_ptr<engine::Engine> engine);
    // The watch speaks the player's language, whatever the run's banter spoke.
    std::string Text(const std::string& key) const;
    bool Pressed(const engine::InputEvents& viewer, const char* control);
    void ShowRecordedTap(const engine::InputEvents& frame);
    void ShowControls();
    void FadeTaps(float realDelta);
    void ShowEnd();

    engine::Engine& player_;
    replay::Replay run_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<RunPlayback> playback_;
    float scaleX_ = 1, scaleY_ = 1;  // the recording's screen pixels to this screen's
    int speed_ = 1;
    std::array<float, kTapMarks> tapAges_{};
    int nextTap_ = 0;
    bool endShown_ = false;
};

}  // namespace app
