#pragma once
// The real game binary run as a child process, its standard output and error collected. Every
// test that starts the game (a script run, a game fed as the test goes, a game killed) starts
// it here.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace support {

struct DriverResult {
    int exitCode = -1;  // 128 + the signal for a killed run, -1 when it never ended by itself
    std::string out;
    std::string err;
    std::vector<nlohmann::json> lines;  // stdout, one JSON value a line
    std::vector<std::string> badLines;  // stdout lines that are not JSON (there should be none)
};

// One child process. Its standard input is `script` written to a file, or, without a script,
// a pipe that Send() writes to. `environment` replaces the test's own when given.
class GameProcess {
public:
    GameProcess(const std::string& binary, std::vector<std::string> args,
                const std::optional<std::string>& script,
                const std::vector<std::string>* environment = nullptr);
    ~GameProcess();  // kills a child still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Send(const std::string& commands);
    // Waits until the child has printed `count` lines; false when it ended or took too long.
    bool WaitForLines(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(60));
    // SIGKILL now; true when the child was still running and died of it.
    bool Kill();
    // Ends the standard input and waits for the child to end, killing it past `limit` (then
    // the exit code is -1); no limit waits as long as it takes.
    DriverResult Finish(std::optional<std::chrono::seconds> limit = std::chrono::seconds(60));

private:
    TempFolder work_;
    pid_t pid_ = -1;
    int in_ = -1;  // the pipe's end, without a script
};

// Runs `binary args...` with `script` as standard input. Without "--data" in args the run gets
// a temporary data folder of its own.
DriverResult RunProgram(const std::string& binary, std::vector<std::string> args,
                        const std::string& script);

inline constexpr const char* kGameBinary = EGGCHUTE_BINARY;

// The game headless, driven by `script` ("state\nquit\n"), with extra arguments.
DriverResult RunDriver(const std::string& script, std::vector<std::string> args = {});

// The game headless with its script written to it as the test goes, so that the test can act
// on its surroundings between commands.
class LiveGame : public GameProcess {
public:
    explicit LiveGame(std::vector<std::string> args,
                      const std::vector<std::string>* environment = nullptr);
};

// Starts the game on `script` and kills it with SIGKILL after `after`; true when it was still
// running then (a game that had already ended was not killed).
bool KillDuring(const std::string& script, const std::filesystem::path& data, unsigned seed,
                std::chrono::milliseconds after);

}  // namespace support
