#pragma once

#include <array>
#include <cstddef>

#include "engine/Math.h"

namespace engine {

enum class Key : std::size_t {
    Escape,  // also the Android Back key
    Return,
    Space,
    Left,
    Right,
    Up,
    Down,
    Q,
    A,
    P,
    L,
    F11,
    Count
};

// Game controller inputs, by their place on a standard pad (A the lower face button, B the right
// one). The left stick and the triggers come as buttons: pushed far enough, they are held.
enum class PadButton : std::size_t {
    A,
    B,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    StickUp,
    StickDown,
    StickLeft,
    StickRight,
    Count
};

// What the platform reported before a frame: the backends fill one of these.
struct InputEvents {
    bool pointerDown = false;  // primary button / touch went down during the frame
    bool pointerUp = false;
    bool pointerHeld = false;  // state at the end of the frame
    bool pointerMoved = false;
    Vec2 pointer;  // screen pixels, top-left origin
    std::array<bool, std::size_t(Key::Count)> keyDown{};
    std::array<bool, std::size_t(Key::Count)> keyUp{};
    std::array<bool, std::size_t(Key::Count)> keyHeld{};
    // Any connected game controller; the game reads these through the application's pad
    // mapping, which turns them into the presses and keys above.
    std::array<bool, std::size_t(PadButton::Count)> padDown{};
    std::array<bool, std::size_t(PadButton::Count)> padUp{};
    std::array<bool, std::size_t(PadButton::Count)> padHeld{};
    int focusChange = 0;  // +1 gained, -1 lost, 0 none
    bool quitRequested = false;
    bool resized = false;
    bool exposed = false;  // the window's picture was lost (uncovered, restored): draw it again

    // The end of a frame: what happened during it is gone, what is held and where the pointer
    // is stay. Every loop that feeds frames calls this one, so none keeps an edge too long.
    void ClearEdges() {
        pointerDown = pointerUp = pointerMoved = false;
        keyDown.fill(false);
        keyUp.fill(false);
        padDown.fill(false);
        padUp.fill(false);
        focusChange = 0;
        quitRequested = resized = exposed = false;
    }
};

// This frame's input, as the game reads it.
class Input {
public:
    bool GetMouseButtonDown() const { return frame_.pointerDown; }
    bool GetMouseButton() const { return frame_.pointerHeld || frame_.pointerDown; }
    bool GetMouseButtonUp() const { return frame_.pointerUp; }
    Vec2 mousePosition() const { return frame_.pointer; }  // screen px, top-left origin
    bool GetKeyDown(Key k) const { return frame_.keyDown[std::size_t(k)]; }
    bool GetKeyUp(Key k) const { return frame_.keyUp[std::size_t(k)]; }
    bool GetKey(Key k) const { return frame_.keyHeld[std::size_t(k)]; }

    // What the platform reported, before a pointer shield took its part: for the owner of a
    // shield, which still answers the presses and keys it keeps from the rest of the game.
    const InputEvents& platformFrame() const { return platform_; }

    // Engine only: the platform's events, and what game code reads of them.
    void SetFrame(const InputEvents& platform, const InputEvents& seen) {
        platform_ = platform;
        frame_ = seen;
    }
    const InputEvents& frame() const { return frame_; }

private:
    InputEvents frame_;
    InputEvents platform_;
};

}  // namespace engine
