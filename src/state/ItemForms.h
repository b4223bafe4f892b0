#pragma once

#include "engine/Handle.h"

namespace GameStats {

// The falling items of both games carry a whole and a broken form; either may be unset.

// Hides `whole` and shows `broken`.
void ShowBroken(engine::ObjectRef& whole, engine::ObjectRef& broken);

}  // namespace GameStats
