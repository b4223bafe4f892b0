#pragma once

#include <string_view>

namespace shell {

// The answers a dialog's Yes and No buttons send to the dialog, their parent. The dialogs that
// answer them (Quit, GameA, GameB, the device game's Pause) register these names.
namespace DialogAnswers {
inline constexpr std::string_view OnYes = "OnYes";
inline constexpr std::string_view OnNo = "OnNo";
}  // namespace DialogAnswers

}  // namespace shell
