/*
 * Turns the command line into options and runs the game with them, giving a refused command line
 * and an escaped exception each a named exit code.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "engine/HeapTrim.h"

int main(int argc, char** argv) {
    engine::MapLargeBlocksApart();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = app::ParseCommandLine(args, error);
    // Refused arguments end here, before RunApp starts, with the reason ParseCommandLine left in
    // error.
    if (!options) {
        std::cerr << "eggchute: " << error << " (see eggchute --help)\n";
        return app::kExitUsage;
    }
    try {
        return app::RunApp(*options, app::ExecutablePath(argc > 0 ? argv[0] : nullptr));
    } catch (const std::exception& e) {
        // Only start-up may refuse to run; anything reaching here is a fault worth naming.
        std::cerr << "eggchute: " << e.what() << '\n';
        return app::kExitStartFailed;
    }
}
