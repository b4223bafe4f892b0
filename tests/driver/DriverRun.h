#pragma once
// Runs the real game binary headless with a script on its standard input and collects what it
// prints. Header-only so that every test folder can include "driver/DriverRun.h".

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace driver_test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "eggchute-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) {
            path_ = made;
        }
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct DriverResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> lines;  // stdout, one JSON value a line
    std::vector<std::string> badLines;  // stdout lines that are not JSON (there should be none)
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `binary args...` with `script` as standard input. Without "--data" in args the run gets
// a temporary data folder of its own.
inline DriverResult RunProgram(const std::string& binary, std::vector<std::string> args,
                               const std::string& script) {
    TempFolder work;
    bool hasData = false;
    for (const auto& a : args) {
        hasData = hasData || a == "--data" || a.rfind("--data=", 0) == 0;
    }
    if (!hasData) {
        std::filesystem::create_directory(work.path() / "data");
        args.push_back("--data");
        args.push_back((work.path() / "data").string());
    }
    const auto in = work.path() / "script", out = work.path() / "out", err = work.path() / "err";
    std::ofstream(in, std::ios::binary) << script;

    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv) {
        cargs.push_back(a.data());
    }
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    DriverResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, cargs.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);

    result.out = ReadWholeFile(out);
    result.err = ReadWholeFile(err);
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        auto value = nlohmann::json::parse(line, nullptr, false);
        if (value.is_discarded()) {
            result.badLines.push_back(line);
        } else {
            result.lines.push_back(std::move(value));
        }
    }
    return result;
}

#ifdef EGGCHUTE_BINARY
// The game headless, driven by `script` ("state\nquit\n"), with extra arguments.
inline DriverResult RunDriver(const std::string& script, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--headless", "--script", "-"});
    return RunProgram(EGGCHUTE_BINARY, std::move(args), script);
}
#endif

}  // namespace driver_test
