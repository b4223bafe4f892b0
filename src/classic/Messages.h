#pragma once

#include "engine/Message.h"

// Names of the device game's methods that are called by name (SendMessage, Invoke), with the
// parameter each takes. Register.cpp binds each one under the same constant, so a misspelt name
// or a wrong argument does not build.
namespace classic {

// ClassicEgg, ClassicBomb, HealthBonusEgg and ClueBonusEgg: the launcher's relaunch and their
// own delayed calls.
namespace ItemMessages {
inline constexpr engine::MessageName<void> Awake{"Awake"};
inline constexpr engine::MessageName<void> KillMe{"KillMe"};
inline constexpr engine::MessageName<void> TimeScaleDown{"TimeScaleDown"};  // ClueBonusEgg only
inline constexpr engine::MessageName<void> TimeScaleUp{"TimeScaleUp"};      // ClueBonusEgg only
}  // namespace ItemMessages

// Generator and GeneratorTest.
namespace LauncherMessages {
// Argument: the finished item's root.
inline constexpr engine::MessageName<engine::GameObject&> KillEgg{"KillEgg"};
}  // namespace LauncherMessages

namespace PauseMessages {
inline constexpr engine::MessageName<void> OnPointerDown{"OnPointerDown"};
}  // namespace PauseMessages

}  // namespace classic
