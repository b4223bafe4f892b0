#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Render.h"

namespace shell {

// The menu's run of the day: a press starts Game A in the egg field on today's seed; `caption`
// shows the day's best and the streak of days (the menu table's "DayRunStanding", with {best}
// and {days}), or "DayRunHint" before any run of today or yesterday.
class DayRunButton : public engine::Component {
public:
    engine::ObjectRef loadingScreen;
    engine::Ref<engine::TextMesh> caption;

    void OnEnable() override;
    void OnPointerDown() override;
};

}  // namespace shell
