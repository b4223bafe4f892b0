#pragma once
// The real game, headless, on the build's assets: helpers shared by the start-up, menu and
// language tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/DriverRun.h"

namespace game_test {

using driver_test::DriverResult;
using nlohmann::json;

// Runs `script` (a `quit` is added) and checks that the run ended cleanly with JSON only.
inline DriverResult Play(const std::string& script, std::vector<std::string> args = {}) {
    args.insert(args.end(), {"--seed", "11"});
    DriverResult result = driver_test::RunDriver(script + "quit\n", std::move(args));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.badLines.empty()) << "not JSON: " << result.badLines.front();
    return result;
}

// The same data folder across runs: later launches of one installation.
inline std::vector<std::string> WithData(const driver_test::TempFolder& data,
                                         std::vector<std::string> args = {}) {
    args.insert(args.end(), {"--data", data.path().string()});
    return args;
}

// The i-th printed line, or an empty object (with a failure) when the run printed fewer.
inline json Line(const DriverResult& r, std::size_t i) {
    if (i >= r.lines.size()) {
        ADD_FAILURE() << "only " << r.lines.size() << " lines printed:\n" << r.out << r.err;
        return json::object();
    }
    return r.lines[i];
}

inline bool Contains(const json& array, const std::string& value) {
    for (const json& item : array) {
        if (item == value) {
            return true;
        }
    }
    return false;
}

}  // namespace game_test
