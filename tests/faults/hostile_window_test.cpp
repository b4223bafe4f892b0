// The window mode on a real X display (a virtual one, Xvfb, where installed): a size far past
// the display's opens a window that fits it, and the run exits 0, under the sanitizers too.
#include <sys/wait.h>

#include <spawn.h>

#include <array>
#include <cstdio>

#include "faults/FaultRun.h"

namespace faults {
namespace {

// An Xvfb server on a free display, stopped with the object.
class VirtualDisplay {
public:
    VirtualDisplay() {
        std::array<int, 2> pipe{};
        if (::pipe(pipe.data()) != 0) {
            return;
        }
        const std::string fd = std::to_string(pipe[1]);
        std::vector<std::string> args{"Xvfb", "-displayfd",  fd,          "-screen",
                                      "0",    "1280x720x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const bool started =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        while (started && ::read(pipe[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(pipe[0]);
        if (!started) {
            pid_ = 0;
        } else if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }  // empty when none started

private:
    pid_t pid_ = 0;
    std::string name_;
};

// Sets environment variables for the object's lifetime (an empty value unsets).
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::vector<std::pair<std::string, std::string>> values) {
        for (const auto& [name, value] : values) {
            const char* before = std::getenv(name.c_str());
            saved_.push_back({name, before ? std::optional<std::string>(before) : std::nullopt});
            value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// 16384x16384 in a window took 2.6 GB and drew under 20 frames a second; under ASan every
// window-mode exit returned 1 for leaks in libdbus.
TEST(HostileWindow, AHugeWindowFitsTheDisplayAndExitsCleanly) {
    VirtualDisplay display;
    if (display.name().empty()) {
        GTEST_SKIP() << "no Xvfb here (scripts/install-deps installs it)";
    }
    // The software renderer, as the figures are taken: a GL driver would be Mesa's, which
    // leaks from a module unloaded before the leak check can name it.
    const ScopedEnvironment environment({{"DISPLAY", display.name()},
                                         {"SDL_VIDEODRIVER", "x11"},
                                         {"SDL_RENDER_DRIVER", "software"},
                                         {"SDL_FRAMEBUFFER_ACCELERATION", "0"}});
    struct Case {
        const char* size;
        bool shrunk;
    };
    for (const Case& c : {Case{"800x450", false}, Case{"16384x16384", true}}) {
        SCOPED_TRACE(c.size);
        TempFolder data;
        const DriverResult r = support::RunProgram(
            EGGCHUTE_BINARY,
            {"--size", c.size, "--exit-after-first-frame", "--data", data.path().string()}, "");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Mentions(r.err, "does not fit the display (1280x720); opened at 720x720"),
                  c.shrunk)
            << r.err;
        EXPECT_FALSE(Mentions(r.err, "LeakSanitizer")) << r.err;
    }
}

// The default GL renderer, as a player's window runs: Mesa's driver leaks a few bytes of its own,
// which the sanitizer build must name and pass over, not exit 1 for.
TEST(HostileWindow, TheGlRendererExitsCleanly) {
    VirtualDisplay display;
    if (display.name().empty()) {
        GTEST_SKIP() << "no Xvfb here (scripts/install-deps installs it)";
    }
    const ScopedEnvironment environment(
        {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_RENDER_DRIVER", ""}});
    TempFolder data;
    const DriverResult r = support::RunProgram(
        EGGCHUTE_BINARY,
        {"--size", "800x450", "--exit-after-first-frame", "--data", data.path().string()}, "");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(Mentions(r.err, "drawing in software")) << r.err;
    EXPECT_FALSE(Mentions(r.err, "LeakSanitizer")) << r.err;
}

}  // namespace
}  // namespace faults
