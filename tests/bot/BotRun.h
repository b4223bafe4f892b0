#pragma once
// Whole seeded runs of the real game headless with the autoplayer on, sampled as `state`
// lines: shared by the run and the determinism tests.

#include <string>
#include <vector>

#include "support/Driver.h"

namespace bot_test {

using nlohmann::json;

// `prelude`, then a `state` every `every` seconds for `seconds` (or until the game quits).
inline support::DriverResult Sampled(const std::string& prelude, double seconds, double every,
                                     unsigned seed, std::vector<std::string> args = {}) {
    std::string script = prelude + "state\n";
    for (double t = 0; t < seconds; t += every) {
        script += "run " + std::to_string(every) + "\nstate\n";
    }
    args.insert(args.end(), {"--seed", std::to_string(seed)});
    return support::RunDriver(script + "quit\n", std::move(args));
}

}  // namespace bot_test
