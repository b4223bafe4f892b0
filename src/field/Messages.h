#pragma once

#include "engine/Message.h"

// Names of the field game's methods that are called by name (SendMessage, Invoke), with the
// parameter each takes. Register.cpp binds each one under the same constant, so a misspelt name
// or a wrong argument does not build.
namespace field {

// The items' outcome reports to the field object (CatchFeedback on the same object answers
// them too), and MainScript's own delayed calls.
namespace MainScriptMessages {
// Argument: the item's root object.
inline constexpr engine::MessageName<engine::GameObject&> Picked{"Picked"};
// Argument: the item's root object.
inline constexpr engine::MessageName<engine::GameObject&> Fallen{"Fallen"};
inline constexpr engine::MessageName<void> StartFalling{"StartFalling"};
inline constexpr engine::MessageName<void> SpeedUp{"SpeedUp"};
inline constexpr engine::MessageName<void> Lightning2{"Lightning2"};
inline constexpr engine::MessageName<void> Lightning3{"Lightning3"};
}  // namespace MainScriptMessages

// Egg's and BombAndLightning's delayed calls.
namespace ItemMessages {
inline constexpr engine::MessageName<void> Disable{"Disable"};
}  // namespace ItemMessages

}  // namespace field
