/*
 * Turns SDL controller events into one frame's pad button edges and held states, merged over the
 * open controllers. OnEvent finds the controller by its instance id, maps the button or axis to a
 * PadButton and passes the new state through Set, which records a press or release only on a
 * change. Each Pad keeps its own held flags between frames. Finish then combines those flags into
 * padHeld, so it has to run after the frame's events and after any ReleaseAll.
 */
#include "engine/sdl/Gamepads.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

// On false, `pad` is left unwritten, so callers read it only after true. Sticks and triggers
// arrive as axis events instead.
bool ButtonFor(Uint8 button, PadButton& pad) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            pad = PadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            pad = PadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            pad = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            pad = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            pad = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            pad = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            pad = PadButton::DpadRight;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            pad = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            pad = PadButton::RightShoulder;
            return true;
        default:
            return false;
    }
}

// Past the press point it is held; it lets go only back under the release point, so a stick
// resting near the edge does not chatter.
bool Pushed(bool wasHeld, int amount) {
    // An amount of 12000 keeps a held direction held but does not start a new press: that takes
    // 16000, and letting go takes 8000 or less.
    return wasHeld ? amount > Gamepads::kReleaseAt : amount >= Gamepads::kPressAt;
}

}  // namespace

Gamepads::Gamepads(Log& log) : log_(log), subsystem_(SdlSubsystem::Controllers()) {
    if (!subsystem_) {
        log_.Warning(std::string("gamepad: no controller support: ") + SDL_GetError());
    }
    // Controllers present at start arrive as device-added events too.
}

Gamepads::~Gamepads() {
    pads_.clear();  // closed before the subsystem goes
}

// The pointer goes into `pads_`, so adding or erasing a pad can invalidate it.
Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    return it == pads_.end() ? nullptr : &*it;
}

void Gamepads::Rumble(int milliseconds) {
    for (Pad& pad : pads_) {
        // SDL takes the low-frequency motor's strength first, then the high-frequency one's, each
        // out of 0xffff.
        SDL_GameControllerRumble(pad.controller.get(), 0x6000, 0xa000, Uint32(milliseconds));
    }
}

void Gamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log_.Warning(std::string("gamepad: cannot open: ") + SDL_GetError());
        return;
    }
    // The added event carries a device index, but later events name the controller by instance id,
    // so that is what gets stored.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id)) {
        SDL_GameControllerClose(controller);  // opened twice keeps one reference
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    log_.Debug(std::string("gamepad: connected ") + (name ? name : "(unnamed)"));
    pads_.push_back({id, {controller, SDL_GameControllerClose}, {}});
}

void Gamepads::Set(Pad& pad, PadButton button, bool held, InputEvents& events) {
    const auto i = std::size_t(button);
    // Repeated reports of one state stop here; without this, each axis motion past the press point
    // would count as a new press.
    if (pad.held[i] == held) {
        return;
    }
    pad.held[i] = held;
    (held ? events.padDown : events.padUp)[i] = true;
}

void Gamepads::SetAxis(Pad& pad, PadButton negative, PadButton positive, Sint16 value,
                       InputEvents& events) {
    // One axis feeds two opposite buttons, each judged on its own sign: -20000 gives the negative
    // one 20000 and the positive one -20000, which releases it. As an int, -32768 can be negated.
    const int v = value;
    Set(pad, negative, Pushed(pad.held[std::size_t(negative)], -v), events);
    Set(pad, positive, Pushed(pad.held[std::size_t(positive)], v), events);
}

bool Gamepads::OnEvent(const SDL_Event& e, InputEvents& events) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = std::find_if(pads_.begin(), pads_.end(),
                                   [&](const Pad& p) { return p.id == e.cdevice.which; });
            if (it != pads_.end()) {
                // Released while the pad still exists, so the frame gets its padUp edges; erasing
                // then closes the controller through its deleter.
                for (std::size_t i = 0; i < it->held.size(); ++i) {
                    Set(*it, PadButton(i), false, events);
                }
                log_.Debug("gamepad: disconnected");
                pads_.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton button;
            if (Pad* pad = Find(e.cbutton.which); pad && ButtonFor(e.cbutton.button, button)) {
                Set(*pad, button, e.type == SDL_CONTROLLERBUTTONDOWN, events);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(e.caxis.which);
            if (!pad) {
                return true;
            }
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    SetAxis(*pad, PadButton::StickLeft, PadButton::StickRight, e.caxis.value,
                            events);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:  // positive is down
                    SetAxis(*pad, PadButton::StickUp, PadButton::StickDown, e.caxis.value, events);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // A trigger moves one way from rest, so it drives a single button.
                    Set(*pad, PadButton::LeftTrigger,
                        Pushed(pad->held[std::size_t(PadButton::LeftTrigger)], e.caxis.value),
                        events);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    Set(*pad, PadButton::RightTrigger,
                        Pushed(pad->held[std::size_t(PadButton::RightTrigger)], e.caxis.value),
                        events);
                    break;
                default:
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

// A stick still pushed counts as a new press at its next motion event at or past the press point.
void Gamepads::ReleaseAll(InputEvents& events) {
    for (Pad& pad : pads_) {
        for (std::size_t i = 0; i < pad.held.size(); ++i) {
            Set(pad, PadButton(i), false, events);
        }
    }
}

void Gamepads::Finish(InputEvents& events) const {
    // Rebuilt from nothing each time: a button let go on one pad stays held while another pad
    // holds it, even though padUp was set.
    events.padHeld.fill(false);
    for (const Pad& pad : pads_) {
        for (std::size_t i = 0; i < pad.held.size(); ++i) {
            events.padHeld[i] = events.padHeld[i] || pad.held[i];
        }
    }
}

}  // namespace engine::sdl
