// The browser build's replay check, for tests that compare it with the desktop's: the page
// writes a replay code to kCodeFile, calls eggchute_verify_replay and reads the JSON line that
// --verify-replay prints from kResultFile. It plays in a game of its own beside the page's.
#include <emscripten/emscripten.h>

#include <fstream>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/ReplayFiles.h"

namespace {

constexpr const char* kCodeFile = "/tmp/replay.code";
constexpr const char* kResultFile = "/tmp/replay.json";
constexpr const char* kAssets = "/assets";
constexpr const char* kDataFolder = "/data";
constexpr const char* kLastCodeFile = "/tmp/last.code";

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int eggchute_verify_replay() {
    app::Options options;
    options.verifyReplay = kCodeFile;
    std::ofstream out(kResultFile, std::ios::trunc);
    return app::VerifyReplay(options, kAssets, out, std::cerr);
}

// The code of the player's last kept run, for the page's share link: into kLastCodeFile, 1 when
// a run is kept (read from the saved store, which this does not write).
extern "C" EMSCRIPTEN_KEEPALIVE int eggchute_last_run_code() {
    std::string error;
    const std::string code = app::KeptOrGiven("last", kDataFolder, error);
    if (code.empty()) {
        return 0;
    }
    std::ofstream(kLastCodeFile, std::ios::trunc) << code << '\n';
    return 1;
}
