#pragma once

namespace engine {
class Engine;
}

namespace app {

class WindowFrames;
struct Options;

// What the desktop and the web page do differently around the game's window
// (DesktopHost.cpp, web/WebHost.cpp; the build takes one).

// Before the game starts: links, language and saved-data hooks of the host.
void PrepareHost(engine::Engine& engine, const Options& options);

// Runs the frames until the game stops (desktop), or for as long as the page is open (web);
// returns the exit code.
int RunFrames(WindowFrames& frames);

}  // namespace app
