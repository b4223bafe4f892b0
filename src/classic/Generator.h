#pragma once

#include "classic/EggLauncher.h"

namespace classic {

// The launcher of the five device levels: fades, level changes and the ending.
class Generator : public EggLauncher {
public:
    Generator() : EggLauncher(PaceVariant::Game) {}
};

}  // namespace classic
