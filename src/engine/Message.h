#pragma once

#include <string>
#include <variant>

#include "engine/Handle.h"

namespace engine {

// The one optional argument of a message (SendMessage) or a UI binding.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;

}  // namespace engine
