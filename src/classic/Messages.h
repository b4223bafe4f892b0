#pragma once

#include <string_view>

// Names of the device game's methods that are called by name (SendMessage, Invoke).
// Register.cpp binds each one under the same constant, so a misspelt name does not build.
namespace classic {

// ClassicEgg, ClassicBomb, HealthBonusEgg and ClueBonusEgg: the launcher's relaunch and their
// own delayed calls.
namespace ItemMessages {
inline constexpr std::string_view Awake = "Awake";
inline constexpr std::string_view KillMe = "KillMe";
inline constexpr std::string_view TimeScaleDown = "TimeScaleDown";  // ClueBonusEgg only
inline constexpr std::string_view TimeScaleUp = "TimeScaleUp";      // ClueBonusEgg only
}  // namespace ItemMessages

// Generator and GeneratorTest.
namespace LauncherMessages {
inline constexpr std::string_view KillEgg = "KillEgg";  // argument: the finished item's root
}  // namespace LauncherMessages

namespace PauseMessages {
inline constexpr std::string_view OnPointerDown = "OnPointerDown";
}  // namespace PauseMessages

}  // namespace classic
