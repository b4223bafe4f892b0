#pragma once
// Frames of 1/60 s on an engine, with input fed between them as a person gives it: taps on
// objects or points, a held pointer, keys, focus. Edges last the frame they are given in
// (InputEvents::ClearEdges, as the window and the headless driver do); what is held stays.

#include <string_view>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace support {

inline constexpr float kFrame = 1.0f / 60.0f;

class FrameLoop {
public:
    // Frames go to `engine` from now on, with nothing pressed or held.
    void Attach(engine::Engine& engine);

    void Frames(int count = 1);
    // `events` in the first frame, then what stays held of them.
    void Frames(int count, const engine::InputEvents& events);
    // Real seconds of frames.
    void Seconds(float seconds);
    // Game-clock seconds, whatever the time scale (it must be above 0).
    void GameSeconds(float seconds);

    // Press (one frame, then held), release (one frame) and tap (both) on the object's collider,
    // or its position without one; found with World::FindAny.
    void Press(std::string_view path);
    void Tap(std::string_view path);
    // The same at a world point, through the main camera, or at a screen pixel.
    void PressAt(engine::Vec2 world);
    void TapAt(engine::Vec2 world);
    void PressAtScreen(engine::Vec2 screen);
    void TapAtScreen(engine::Vec2 screen);
    void Release();

    // One frame each; Key is a press and a release.
    void KeyDown(engine::Key key);
    void KeyUp(engine::Key key);
    void Key(engine::Key key);
    void Focus(bool gained);

    // What the next frame gets, for input the calls above do not give.
    engine::InputEvents& pending() { return next_; }

private:
    engine::Engine* engine_ = nullptr;  // observed; the fixture owns it
    engine::InputEvents next_;
};

// Where a tap on the object lands in world units: its collider's centre, else its position.
engine::Vec2 TapPoint(const engine::GameObject& object);

}  // namespace support
