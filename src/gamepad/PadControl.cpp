#include "gamepad/PadControl.h"

#include <algorithm>
#include <array>

#include "classic/ClassicWolf.h"
#include "engine/Engine.h"
#include "engine/ScreenPlacement.h"
#include "field/Chutes.h"
#include "field/MainScript.h"
#include "field/ZoneTapPoint.h"
#include "state/Stats.h"

namespace gamepad {
namespace {

using engine::PadButton;

// The buttons of the game's dialogs, in the order the focus walks them; the first one shown is
// focused first, so a question starts on its harmless answer.
constexpr std::array<std::string_view, 10> kDialogButtons{
    "Accept",    "OK",     "No",     "Yes",          "RewardNo",
    "RewardYes", "vote_n", "vote_y", "CoinMsgClose", "CrosspromoClose"};
// The menu's own choices, when no dialog is up.
constexpr std::array<std::string_view, 3> kMenuButtons{"GameA", "GameB", "Classic"};
// The pause button of the egg field, then of the device.
constexpr std::array<std::string_view, 2> kPauseButtons{"Pause", "Pause_ButtonOff"};

bool Down(const engine::InputEvents& e, PadButton b) {
    return e.padDown[std::size_t(b)];
}
bool Held(const engine::InputEvents& e, PadButton b) {
    return e.padHeld[std::size_t(b)];
}

bool AnyPad(const engine::InputEvents& e) {
    auto any = [](const auto& buttons) {
        return std::any_of(buttons.begin(), buttons.end(), [](bool b) { return b; });
    };
    return any(e.padDown) || any(e.padUp) || any(e.padHeld);
}

// The chute of a side and a height, or the current chute's half where one is not given.
int Corner(std::optional<bool> left, std::optional<bool> up, int current) {
    const std::string_view now = field::kChuteNames[std::size_t(std::clamp(current, 0, 3))];
    const bool l = left.value_or(now[0] == 'L');
    const bool u = up.value_or(now[1] == 'U');
    return l ? (u ? 1 : 0) : (u ? 2 : 3);  // LD 0, LU 1, RU 2, RD 3
}

std::optional<bool> Axis(bool negative, bool positive) {
    if (negative == positive) {
        return std::nullopt;
    }
    return negative;
}

// -1 or +1 when a direction went down this frame: back (left, up) or on (right, down).
int FocusStep(const engine::InputEvents& e) {
    if (Down(e, PadButton::DpadLeft) || Down(e, PadButton::DpadUp) ||
        Down(e, PadButton::StickLeft) || Down(e, PadButton::StickUp) ||
        Down(e, PadButton::LeftShoulder)) {
        return -1;
    }
    if (Down(e, PadButton::DpadRight) || Down(e, PadButton::DpadDown) ||
        Down(e, PadButton::StickRight) || Down(e, PadButton::StickDown) ||
        Down(e, PadButton::RightShoulder)) {
        return 1;
    }
    return 0;
}

void Tap(engine::InputEvents& events, engine::Vec2 at) {
    // Down and up within the frame, as a quick touch reports it.
    events.pointerMoved = events.pointerMoved || !(events.pointer == at);
    events.pointer = at;
    events.pointerDown = true;
    events.pointerUp = true;
    events.pointerHeld = false;
}

engine::GameObject* FirstShown(engine::Engine& engine, auto names) {
    for (std::string_view name : names) {
        if (engine::GameObject* object = engine.world().Find(name)) {
            return object;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<int> PadControl::Aim(const engine::InputEvents& e, int current) {
    if (Down(e, PadButton::LeftShoulder)) {
        return 1;
    }
    if (Down(e, PadButton::LeftTrigger)) {
        return 0;
    }
    if (Down(e, PadButton::RightShoulder)) {
        return 2;
    }
    if (Down(e, PadButton::RightTrigger)) {
        return 3;
    }
    if (Down(e, PadButton::DpadUp) || Down(e, PadButton::DpadDown) ||
        Down(e, PadButton::DpadLeft) || Down(e, PadButton::DpadRight)) {
        return Corner(Axis(Held(e, PadButton::DpadLeft), Held(e, PadButton::DpadRight)),
                      Axis(Held(e, PadButton::DpadUp), Held(e, PadButton::DpadDown)), current);
    }
    const auto side = Axis(Held(e, PadButton::StickLeft), Held(e, PadButton::StickRight));
    const auto height = Axis(Held(e, PadButton::StickUp), Held(e, PadButton::StickDown));
    if (!side && !height) {
        return std::nullopt;
    }
    const int corner = Corner(side, height, current);
    if (corner == stickCorner_) {
        return std::nullopt;  // still pushed the same way: one turn, not one a frame
    }
    stickCorner_ = corner;
    return corner;
}

engine::GameObject* PadControl::MoveFocus(engine::Engine& engine, const engine::InputEvents& events,
                                          bool menu) {
    std::array<engine::GameObject*, kDialogButtons.size()> shown{};
    std::size_t count = 0;
    auto collect = [&](const auto& names) {
        for (std::string_view name : names) {
            if (engine::GameObject* object = engine.world().Find(name)) {
                shown[count++] = object;
            }
        }
    };
    collect(kDialogButtons);
    if (count == 0 && menu) {
        collect(kMenuButtons);
    }
    if (count == 0) {
        focused_.clear();
        return nullptr;
    }
    auto at = std::find_if(shown.begin(), shown.begin() + count,
                           [&](const engine::GameObject* o) { return o->name() == focused_; });
    std::size_t index = at == shown.begin() + count ? 0 : std::size_t(at - shown.begin());
    if (const int step = FocusStep(events); step != 0 && at != shown.begin() + count) {
        index = std::size_t((int(index) + step + int(count)) % int(count));
    }
    focused_ = shown[index]->name();
    return shown[index];
}

void PadControl::Feed(engine::Engine& engine, engine::InputEvents& events) {
    if (AnyPad(events)) {
        inUse_ = true;
    } else if (events.pointerDown) {
        inUse_ = false;  // the player has gone back to the pointer
        focused_.clear();
        mark_.On(nullptr);
    }
    if (!inUse_) {
        return;  // no controller in play: the frame is left exactly as the platform made it
    }
    if (!Held(events, PadButton::StickUp) && !Held(events, PadButton::StickDown) &&
        !Held(events, PadButton::StickLeft) && !Held(events, PadButton::StickRight)) {
        stickCorner_ = -1;  // centred, wherever the pad was in use
    }
    // B is the Back key.
    const auto escape = std::size_t(engine::Key::Escape);
    events.keyDown[escape] = events.keyDown[escape] || Down(events, PadButton::B);
    events.keyUp[escape] = events.keyUp[escape] || events.padUp[std::size_t(PadButton::B)];
    events.keyHeld[escape] = events.keyHeld[escape] || Held(events, PadButton::B);

    field::MainScript* fieldScript = engine.world().FindObjectOfType<field::MainScript>();
    classic::ClassicWolf* wolf =
        fieldScript ? nullptr : engine.world().FindObjectOfType<classic::ClassicWolf>();
    const bool playing = fieldScript || wolf;

    engine::GameObject* button = MoveFocus(engine, events, !playing);
    mark_.On(button);
    if (button) {
        // A dialog (or the menu) has the pad: directions walk its buttons, A presses one.
        if (Down(events, PadButton::A)) {
            if (auto at = engine::ScreenCentre(engine, *button)) {
                Tap(events, *at);
            }
        }
        return;
    }
    if (Down(events, PadButton::Start)) {
        if (engine::GameObject* pause = FirstShown(engine, kPauseButtons)) {
            if (auto at = engine::ScreenCentre(engine, *pause)) {
                Tap(events, *at);
            }
        }
        return;
    }
    if (fieldScript) {
        const int current = field::ChuteIndex(GameStats::Stats::Of(engine).wolfPose).value_or(3);
        if (const auto chute = Aim(events, current)) {
            engine::GameObject* zone = engine.world().Find(field::kChuteNames[std::size_t(*chute)]);
            if (zone) {
                if (auto at = field::ZoneTapPoint(engine, *fieldScript, *zone, *chute)) {
                    Tap(events, *at);
                }
            }
        }
    } else if (wolf) {
        if (const auto chute = Aim(events, wolf->pose());
            chute && std::size_t(*chute) < wolf->controls.size() &&
            wolf->controls[std::size_t(*chute)]) {
            if (auto at = engine::ScreenCentre(engine, *wolf->controls[std::size_t(*chute)])) {
                Tap(events, *at);
            }
        }
    }
}

}  // namespace gamepad
