#pragma once
// The real binary under faults of its surroundings: a data folder on a small or read-only
// file system, a process killed at a random moment, a changed environment, damaged assets.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "driver/DriverRun.h"

namespace faults {

namespace fs = std::filesystem;
using driver_test::DriverResult;
using driver_test::TempFolder;
using nlohmann::json;

// A fresh installation's first run up to a field run with the bot on.
inline const std::string kStartFieldRun =
    "setpref Accepted int 1\nbot on\nrun 4\ntap GameA\nrun 0.5\ntap Yes\n";

// A tmpfs of `kilobytes` mounted on a fresh folder; mounted() is false where this process may
// not mount (then the test skips).
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
        mounted_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(folder_.path().c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }
    const fs::path& path() const { return folder_.path(); }
    bool RemountReadOnly() {
        return ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) ==
               0;
    }
    bool RemountWritable() {
        return ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT, nullptr) == 0;
    }
    // Fills what is left with one file; returns false when nothing could be written.
    bool Fill() {
        const fs::path filler = folder_.path() / "filler";
        FILE* f = std::fopen(filler.c_str(), "wb");
        if (!f) {
            return false;
        }
        const std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        std::fclose(f);
        return true;
    }

private:
    TempFolder folder_;
    bool mounted_ = false;
};

// The game headless on `script` with extra arguments, an environment variable changed while
// it starts (`name` empty for none).
inline DriverResult RunWithEnv(const std::string& script, std::vector<std::string> args,
                               const std::string& name, const std::string& value) {
    const char* before = name.empty() ? nullptr : std::getenv(name.c_str());
    const std::string saved = before ? before : "";
    if (!name.empty()) {
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    DriverResult r = driver_test::RunProgram(EGGCHUTE_BINARY, std::move(args), script);
    if (!name.empty()) {
        if (before) {
            ::setenv(name.c_str(), saved.c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    return r;
}

// Starts the game on `script` and kills it with SIGKILL after `after`; true when it was still
// running then (a game that had already ended was not killed).
inline bool KillDuring(const std::string& script, const fs::path& data, unsigned seed,
                       std::chrono::milliseconds after) {
    TempFolder work;
    const fs::path in = work.path() / "script";
    std::ofstream(in) << script;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string seedText = std::to_string(seed);
        std::freopen(in.c_str(), "r", stdin);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(EGGCHUTE_BINARY, EGGCHUTE_BINARY, "--headless", "--script", "-", "--data",
                data.c_str(), "--seed", seedText.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(after);
    const bool running = ::kill(pid, SIGKILL) == 0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return running && WIFSIGNALED(status);
}

// The game headless with its script written to it as the test goes, so that the test can act
// on its surroundings between commands. `environment` replaces the test's own when given.
class LiveGame {
public:
    explicit LiveGame(std::vector<std::string> args,
                      const std::vector<std::string>* environment = nullptr) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            return;
        }
        out_ = work_.path() / "out";
        err_ = work_.path() / "err";
        args.insert(args.begin(), {EGGCHUTE_BINARY, "--headless", "--script", "-"});
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> envCopy = environment ? *environment : std::vector<std::string>{};
        std::vector<char*> envp;
        for (auto& e : envCopy) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        if (posix_spawn(&pid_, EGGCHUTE_BINARY, &actions, nullptr, argv.data(),
                        environment ? envp.data() : environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[0]);
        in_ = pipeEnds[1];
    }
    ~LiveGame() {
        if (in_ >= 0) {
            ::close(in_);
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    void Send(const std::string& commands) {
        if (in_ >= 0 && ::write(in_, commands.data(), commands.size()) < 0) {
            ::close(in_);
            in_ = -1;
        }
    }
    // Waits until the game has printed `count` lines; false when it ended or took too long.
    bool WaitForLines(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const std::string out = driver_test::ReadWholeFile(out_);
            if (std::size_t(std::count(out.begin(), out.end(), '\n')) >= count) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Ends the script and waits for the game to end, killing it past `limit` (exit code -1).
    DriverResult Finish(std::chrono::seconds limit = std::chrono::seconds(60)) {
        if (in_ >= 0) {
            ::close(in_);
            in_ = -1;
        }
        DriverResult result;
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (pid_ > 0) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                pid_ = -1;
            } else if (std::chrono::steady_clock::now() > end) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                pid_ = -1;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        result.out = driver_test::ReadWholeFile(out_);
        result.err = driver_test::ReadWholeFile(err_);
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            result.lines.push_back(json::parse(line, nullptr, false));
        }
        return result;
    }

private:
    TempFolder work_;
    fs::path out_;
    fs::path err_;
    pid_t pid_ = -1;
    int in_ = -1;
};

// Width and height from a PNG's header, {0, 0} when it is none.
inline std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = driver_test::ReadWholeFile(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    const auto at = [&bytes](std::size_t i) {
        return (int(static_cast<unsigned char>(bytes[i])) << 24) |
               (int(static_cast<unsigned char>(bytes[i + 1])) << 16) |
               (int(static_cast<unsigned char>(bytes[i + 2])) << 8) |
               int(static_cast<unsigned char>(bytes[i + 3]));
    };
    return {at(16), at(20)};
}

// The build's assets, copied so that files can be damaged or replaced.
class CopiedAssets {
public:
    CopiedAssets() {
        fs::copy(EGGCHUTE_BUILD_ASSETS, folder_.path() / "assets", fs::copy_options::recursive);
    }
    fs::path root() const { return folder_.path() / "assets"; }
    fs::path File(const std::string& relative) const { return root() / relative; }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(File(relative), std::ios::binary | std::ios::trunc) << text;
    }

private:
    TempFolder folder_;
};

inline bool Mentions(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

}  // namespace faults
