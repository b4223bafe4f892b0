#pragma once

#include <string_view>

// Names of the field game's methods that are called by name (SendMessage, Invoke). Register.cpp
// binds each one under the same constant, so a misspelt name does not build.
namespace field {

// The items' outcome reports to the field object (CatchFeedback on the same object answers
// them too), and MainScript's own delayed calls.
namespace MainScriptMessages {
inline constexpr std::string_view Picked = "Picked";  // argument: the item's root object
inline constexpr std::string_view Fallen = "Fallen";  // argument: the item's root object
inline constexpr std::string_view StartFalling = "StartFalling";
inline constexpr std::string_view SpeedUp = "SpeedUp";
inline constexpr std::string_view Lightning2 = "Lightning2";
inline constexpr std::string_view Lightning3 = "Lightning3";
}  // namespace MainScriptMessages

// Egg's and BombAndLightning's delayed calls.
namespace ItemMessages {
inline constexpr std::string_view Disable = "Disable";
}  // namespace ItemMessages

}  // namespace field
