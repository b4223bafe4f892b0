#pragma once
// Whole seeded runs of the real game headless with the autoplayer on, sampled as `state`
// lines: shared by the run and the determinism tests.

#include <string>
#include <vector>

#include "driver/DriverRun.h"

namespace bot_test {

using nlohmann::json;

// Scripts that take a fresh installation to the start of a run with the bot on.
inline std::string FieldRun(bool gameA) {
    return std::string("setpref Accepted int 1\nbot on\nrun 4\ntap ") +
           (gameA ? "GameA" : "GameB") + "\nrun 0.5\ntap Yes\n";
}
inline std::string ClassicRun(bool gameA) {
    std::string script = "setpref Accepted int 1\nbot on\nrun 4\ntap Classic\nrun 4\n";
    if (gameA) {
        script += "tap GameA\nrun 1\ntap GameA/Yes\n";
    }
    return script;
}

// `prelude`, then a `state` every `every` seconds for `seconds` (or until the game quits).
inline driver_test::DriverResult Sampled(const std::string& prelude, double seconds, double every,
                                         unsigned seed, std::vector<std::string> args = {}) {
    std::string script = prelude + "state\n";
    for (double t = 0; t < seconds; t += every) {
        script += "run " + std::to_string(every) + "\nstate\n";
    }
    args.insert(args.end(), {"--seed", std::to_string(seed)});
    return driver_test::RunDriver(script + "quit\n", std::move(args));
}

}  // namespace bot_test
