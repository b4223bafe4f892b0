/*
 * Child processes are started with posix_spawn, their output going to files in a temporary folder,
 * so a child never blocks on a pipe that nobody drains. The constructor spawns, Send and
 * WaitForLines work with the live child, and Finish or Kill reaps it. They share pid_, which is
 * above zero until the child is reaped and -1 otherwise, so a second Kill or Finish has nothing to
 * wait for. The free functions and LiveGame add the arguments for their kind of run.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

namespace support {
namespace {

// An exit with 3 gives 3; a death by SIGKILL (9) gives 128 + 9 = 137.
int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The result points into `strings`, which must outlive it and not change meanwhile. The closing
// null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

GameProcess::GameProcess(const std::string& binary, std::vector<std::string> args,
                         const std::optional<std::string>& script,
                         const std::vector<std::string>* environment) {
    const auto in = work_.path() / "script", out = work_.path() / "out", err = work_.path() / "err";
    int pipeEnds[2] = {-1, -1};
    if (script) {
        work_.Write("script", *script);
    } else if (::pipe(pipeEnds) != 0) {
        return;
    }
    args.insert(args.begin(), binary);
    std::vector<char*> argv = Pointers(args);
    std::vector<std::string> envCopy = environment ? *environment : std::vector<std::string>{};
    std::vector<char*> envp = Pointers(envCopy);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (script) {
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
        // Were the child to keep this write end, it would not see end of input when the parent
        // closes its own.
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // No PATH search is made for `binary`. A null `environment` passes on the test's own
    // variables, while an empty vector gives the child none.
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(),
                    environment ? envp.data() : environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (!script) {
        ::close(pipeEnds[0]);
        in_ = pipeEnds[1];
    }
}

GameProcess::~GameProcess() {
    if (in_ >= 0) {
        ::close(in_);
    }
    // Reaps the child before work_, destroyed after this body, removes the folder.
    Kill();
}

void GameProcess::Send(const std::string& commands) {
    if (in_ >= 0 && ::write(in_, commands.data(), commands.size()) < 0) {
        ::close(in_);
        in_ = -1;
    }
}

bool GameProcess::WaitForLines(std::size_t count, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const std::string out = ReadWholeFile(work_.path() / "out");
        // Counts newlines over the whole output since the start, not since the last call, and
        // leaves out a line still being written.
        if (std::size_t(std::count(out.begin(), out.end(), '\n')) >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool GameProcess::Kill() {
    if (pid_ <= 0) {
        return false;
    }
    // A child that has ended but is not yet reaped still accepts the signal, so success here does
    // not prove it was running; the status from waitpid tells the two apart.
    const bool running = ::kill(pid_, SIGKILL) == 0;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return running && WIFSIGNALED(status);
}

DriverResult GameProcess::Finish(std::optional<std::chrono::seconds> limit) {
    if (in_ >= 0) {
        ::close(in_);
        in_ = -1;
    }
    DriverResult result;
    const auto end = std::chrono::steady_clock::now() + limit.value_or(std::chrono::seconds(0));
    int status = 0;
    while (pid_ > 0) {
        if (!limit) {
            ::waitpid(pid_, &status, 0);
            result.exitCode = ExitCode(status);
            // Clearing pid_ ends the loop.
            pid_ = -1;
        } else if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            result.exitCode = ExitCode(status);
            pid_ = -1;
        } else if (std::chrono::steady_clock::now() > end) {
            // Kill sets pid_ to -1, which ends the loop with exitCode left at -1.
            Kill();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    result.out = ReadWholeFile(work_.path() / "out");
    result.err = ReadWholeFile(work_.path() / "err");
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, text that does not parse comes back as a discarded value. An empty
        // line counts as bad too.
        auto value = nlohmann::json::parse(line, nullptr, false);
        if (value.is_discarded()) {
            result.badLines.push_back(line);
        } else {
            result.lines.push_back(std::move(value));
        }
    }
    return result;
}

DriverResult RunProgram(const std::string& binary, std::vector<std::string> args,
                        const std::string& script) {
    // Outlives the run, because Finish returns before this folder is removed.
    TempFolder data;
    const bool hasData = std::any_of(args.begin(), args.end(), [](const std::string& a) {
        // Accepts "--data" and "--data=x" but not "--database".
        return a == "--data" || a.rfind("--data=", 0) == 0;
    });
    if (!hasData) {
        args.push_back("--data");
        args.push_back(data.path().string());
    }
    return GameProcess(binary, std::move(args), script).Finish(std::nullopt);
}

DriverResult RunDriver(const std::string& script, std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--script", "-"});
    return RunProgram(kGameBinary, std::move(args), script);
}

LiveGame::LiveGame(std::vector<std::string> args, const std::vector<std::string>* environment)
    : GameProcess(
          kGameBinary,
          [&args] {
              args.insert(args.begin(), {"--headless", "--script", "-"});
              return std::move(args);
          }(),
          std::nullopt, environment) {}

bool KillDuring(const std::string& script, const std::filesystem::path& data, unsigned seed,
                std::chrono::milliseconds after) {
    GameProcess game(
        kGameBinary,
        {"--headless", "--script", "-", "--data", data.string(), "--seed", std::to_string(seed)},
        script);
    std::this_thread::sleep_for(after);
    // False if the game ended by itself during the sleep, even though it was not yet reaped.
    return game.Kill();
}

}  // namespace support
