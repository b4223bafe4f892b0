#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

class ReplayWatch;
class WindowFrames;
struct Options;

// What the desktop and the web page do differently around the game's window
// (DesktopHost.cpp, web/WebHost.cpp; the build takes one).

// Before the game starts: links, language and saved-data hooks of the host.
void PrepareHost(engine::Engine& engine, const Options& options);

// Runs the frames until the game stops (desktop), or for as long as the page is open (web);
// returns the exit code.
int RunFrames(WindowFrames& frames);

// Runs a watched replay to its end and gives its last line: to standard output (desktop), or
// to the page, which then starts the game (web). Returns the exit code.
int RunWatch(ReplayWatch& watch);

// A replay that cannot be watched, said already on standard error: the page says why too and
// starts the game instead.
void ReplayRefused(const std::string& why);

}  // namespace app
