#pragma once

#include "engine/Armature.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace animation {

// Plays "idle" on the armature one second of game time after it is started; owned by the
// reaction component, so hiding its object cancels the switch.
engine::Routine SwitchToIdle(engine::Ref<engine::Armature> armature, int idlePlayCount);

}  // namespace animation
