#pragma once

#include <array>
#include <optional>
#include <vector>

#include "bot/ChutePlan.h"
#include "bot/RollWindows.h"
#include "engine/Handle.h"
#include "engine/Input.h"

namespace engine {
class Engine;
}
namespace field {
class MainScript;
}
namespace classic {
class ClassicWolf;
}

namespace bot {

// Plays the game through its input: before each frame it looks at the scene as a player sees
// it (what rolls where, how far along) and adds the presses a good player would make to the
// frame's platform events. In the egg field it taps a quarter of the screen to turn the wolf
// and closes the instructions panel; in the device game it presses the device's controls and
// confirms the start panel. It answers no other question and presses nothing while the game
// is held.
class Autoplayer {
public:
    Autoplayer();

    void SetOn(bool on);
    bool on() const { return on_; }
    void Feed(engine::Engine& engine, engine::InputEvents& events);

private:
    void Attach(engine::Engine& engine);
    std::optional<engine::Vec2> PlayField(engine::Engine& engine, field::MainScript& field);
    std::optional<engine::Vec2> PlayClassic(engine::Engine& engine, classic::ClassicWolf& wolf);
    std::optional<engine::Vec2> FieldTapPoint(engine::Engine& engine, field::MainScript& field,
                                              int chute);
    // A press the panels need: once, then not again for a while in case it is still closing.
    std::optional<engine::Vec2> PanelTap(engine::Engine& engine, const engine::GameObject* button);

    bool on_ = false;
    engine::Ref<field::MainScript> field_;
    engine::Ref<classic::ClassicWolf> wolf_;
    std::array<engine::ObjectRef, kChuteCount> zones_;  // the field's tap quarters
    RollWindowCache windows_;
    std::vector<PlannedItem> items_;
    int panelWait_ = 0;
    int searchWait_ = 0;
};

}  // namespace bot
