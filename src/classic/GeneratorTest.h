#pragma once

#include "classic/EggLauncher.h"

namespace classic {

// The launcher for trying the device game out: a quick opening, no fades, no level change.
class GeneratorTest : public EggLauncher {
public:
    GeneratorTest() : EggLauncher(PaceVariant::Test) {}
};

}  // namespace classic
