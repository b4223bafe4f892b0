/*
 * Runs the game on a text script and turns its printed JSON lines into something tests can index.
 * Play starts the process and checks its exit, and Line then reads the results by position;
 * FieldRun and ClassicRun only build script text to pass on.
 */
#include "support/Driver.h"

#include <gtest/gtest.h>

namespace support {

DriverResult Play(const std::string& script, std::vector<std::string> args) {
    args.insert(args.end(), {"--seed", "11"});
    // "quit" is appended as it is, so a script must end with a newline or its last command would
    // run into it.
    DriverResult result = RunDriver(script + "quit\n", std::move(args));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.badLines.empty()) << "not JSON: " << result.badLines.front();
    return result;
}

std::vector<std::string> WithData(const TempFolder& data, std::vector<std::string> args) {
    args.insert(args.end(), {"--data", data.path().string()});
    return args;
}

nlohmann::json Line(const DriverResult& r, std::size_t i) {
    if (i >= r.lines.size()) {
        ADD_FAILURE() << "only " << r.lines.size() << " lines printed:\n" << r.out << r.err;
        return nlohmann::json::object();
    }
    return r.lines[i];
}

bool Contains(const nlohmann::json& array, const std::string& value) {
    for (const nlohmann::json& item : array) {
        if (item == value) {
            return true;
        }
    }
    return false;
}

std::string FieldRun(bool gameA) {
    // The saved acceptance skips the privacy question, and four seconds outlast the three-second
    // splash.
    return std::string("setpref Accepted int 1\nbot on\nrun 4\ntap ") +
           (gameA ? "GameA" : "GameB") + "\nrun 0.5\ntap Yes\n";
}

std::string ClassicRun(bool gameA) {
    std::string script = "setpref Accepted int 1\nbot on\nrun 4\ntap Classic\nrun 4\n";
    // For Game B nothing is added, and the script ends after the wait that follows the Classic
    // tap.
    if (gameA) {
        script += "tap GameA\nrun 1\ntap GameA/Yes\n";
    }
    return script;
}

}  // namespace support
