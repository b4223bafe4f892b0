#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks for. Empty paths mean "find the default".
struct Options {
    bool headless = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::string dataFolder;
    std::string language;
    int width = 1920, height = 1080;
    bool sizeGiven = false;       // the window keeps its own default size otherwise
    unsigned long long seed = 0;  // 0 = from the clock
    std::string scene;            // start scene; empty = main roster index 0
    bool bot = false;
    bool verbose = false;
    std::string assetsFolder;
    bool checkScenes = false;
    std::string recordReplay;  // write the session's last run here at exit
    std::string verifyReplay;
    std::string replay;      // watch this replay (a file or a code) in a window
    std::string replayCode;  // print the code of this kept run ("last", "best") and exit
    int replaySpeed = 1;     // frames of the replay a shown frame: 1, 2 or 4  // replay this file
                             // headless and say whether it ends as it claims
    bool exitAfterFirstFrame = false;  // start-up timing
    bool help = false;
    bool version = false;
};

// Parses argv[1..]; on a bad argument returns nothing and sets `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// --help: every option, one line each.
const char* HelpText();

}  // namespace app
