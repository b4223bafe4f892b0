#pragma once

#include <string_view>

namespace field {

// The question of an in-game dialog in the player's language; empty for dialogs that ask
// nothing ("WhatToDo") and for unknown names.
std::string_view DialogQuestion(std::string_view dialogName, bool russian);

}  // namespace field
