#pragma once

#include "engine/Message.h"

namespace shell {

// The answers a dialog's Yes and No buttons send to the dialog, their parent. The dialogs that
// answer them (Quit, GameA, GameB, the device game's Pause) register these names.
namespace DialogAnswers {
inline constexpr engine::MessageName<void> OnYes{"OnYes"};
inline constexpr engine::MessageName<void> OnNo{"OnNo"};
}  // namespace DialogAnswers

}  // namespace shell
