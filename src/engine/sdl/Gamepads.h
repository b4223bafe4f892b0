#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/Input.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {
class Log;
}

namespace engine::sdl {

// The game controllers plugged in, opened as they arrive and closed as they go, and what they
// report as one frame's pad buttons. A controller that goes lets go of what it held.
class Gamepads {
public:
    explicit Gamepads(Log& log);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Every open controller rumbles for `milliseconds`; one without a motor does nothing.
    void Rumble(int milliseconds);

    // Takes the controller events among the window's; false for any other event.
    bool OnEvent(const SDL_Event& e, InputEvents& events);
    // After a frame's events: held is what any controller holds.
    void Finish(InputEvents& events) const;
    // Everything held is released (the window lost focus).
    void ReleaseAll(InputEvents& events);
    std::size_t connected() const { return pads_.size(); }

    // How far the stick or a trigger goes before it counts as held, and back before it lets go.
    static constexpr Sint16 kPressAt = 16000;
    static constexpr Sint16 kReleaseAt = 8000;

private:
    struct Pad {
        SDL_JoystickID id;
        std::unique_ptr<SDL_GameController, void (*)(SDL_GameController*)> controller;
        std::array<bool, std::size_t(PadButton::Count)> held{};
    };
    void Open(int deviceIndex);
    Pad* Find(SDL_JoystickID id);
    static void Set(Pad& pad, PadButton button, bool held, InputEvents& events);
    static void SetAxis(Pad& pad, PadButton negative, PadButton positive, Sint16 value,
                        InputEvents& events);

    Log& log_;
    std::shared_ptr<SdlSubsystem> subsystem_;
    std::vector<Pad> pads_;
};

}  // namespace engine::sdl
