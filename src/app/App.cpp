/*
 * Turns the parsed options into one run of the program and its exit code. RunApp tries the modes
 * in a fixed order and the first that applies returns: help and version, then the scene check and
 * the replay modes, then the game itself. Only for the game does it build the engine config with
 * MakeConfig and take the data folder lock, which it then holds while RunHeadless or RunWindowed
 * runs.
 */
#include "app/App.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "app/AppPaths.h"
#include "app/DataFolderLock.h"
#include "app/GameHooks.h"
#include "app/GameStart.h"
#include "app/HeadlessDriver.h"
#include "app/ReplayFiles.h"
#include "app/SceneChecker.h"
#include "app/WatchReplay.h"
#include "app/WindowHost.h"
#include "app/WindowMode.h"
#include "engine/Backends.h"
#include "engine/Engine.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Copies the options over and also touches the disk: the data folder is created here. No failure
// in it stops the start; it is only reported.
engine::EngineConfig MakeConfig(const Options& options, const fs::path& assets) {
    engine::EngineConfig config;
    config.assets = assets;
    config.dataFolder = FindDataFolder(options.dataFolder);
    config.language = options.language;
    config.seed = options.seed;
    config.width = options.width;
    config.height = options.height;
    config.verbose = options.verbose;
    if (config.dataFolder.empty()) {
        std::cerr << "eggchute: no data folder (no --data, XDG_DATA_HOME or HOME); progress is "
                     "kept in memory only\n";
    } else {
        std::error_code ec;
        // With an error code passed in, a failure is reported below instead of thrown. A folder
        // that already exists is no error.
        fs::create_directories(config.dataFolder, ec);
        if (ec) {
            // The store then keeps its values in memory and says so itself.
            std::cerr << "eggchute: cannot create the data folder " << config.dataFolder.string()
                      << ": " << ec.message() << '\n';
        }
    }
    return config;
}

// Builds an engine on null render and audio backends, starts the game, then hands control to the
// driver, whose result becomes the exit code.
int RunHeadless(const Options& options, const engine::EngineConfig& config) {
    engine::EngineBackends backends;
    backends.render = engine::MakeNullRenderBackend(config.width, config.height);
    backends.audio = engine::MakeNullAudioBackend();
    engine::Engine engine(config, std::move(backends));
    // Headless runs open no browser: the link is only logged and recorded for the driver.
    engine.platform().SetUrlOpener([](const std::string&) { return true; });
    // Declared after the engine and before recordAtExit. Locals are destroyed in reverse order, so
    // the replay is written while the hooks and the engine still exist.
    GameHooks hooks;
    if (!StartGame(engine, options, hooks, std::cerr)) {
        return kExitStartFailed;
    }
    // At exit, whatever ended the run (a script's end, quit, a script error).
    struct RecordAtExit {
        // References, because the hooks are read when this object is destroyed, after the run, and
        // not as they stand at the start.
        const Options& options;
        const GameHooks& hooks;
        ~RecordAtExit() {
            if (!options.recordReplay.empty()) {
                WriteLastReplay(hooks, options.recordReplay, std::cerr);
            }
        }
    } recordAtExit{options, hooks};
    // Made after recordAtExit, so the driver is already gone when the replay is written.
    HeadlessDriver driver(engine, hooks, std::cout, std::cerr);
    if (options.bot) {
        driver.SetBot(true);
    }
    // Wins over --script: the one-line script goes through the same reader and driver as a script
    // from a file, and the bot setting above still applies.
    if (options.exitAfterFirstFrame) {
        std::istringstream script("frames 1\n");
        ScriptReader reader(script);
        return driver.RunScript(reader);
    }
    if (!options.script) {
        return driver.RunUntilQuit();
    }
    if (*options.script == "-") {
        ScriptReader reader(std::cin);
        return driver.RunScript(reader);
    }
    std::ifstream file(*options.script);
    // An unreadable script gives the driver's script error, 2, and not the start failure code, 1.
    if (!file) {
        std::cerr << "eggchute: cannot read the script " << *options.script << '\n';
        return HeadlessDriver::kScriptError;
    }
    ScriptReader reader(file);
    return driver.RunScript(reader);
}

}  // namespace

// The order of the checks decides when several modes are asked for: --help with --version prints
// only the help.
int RunApp(const Options& options, const fs::path& executable) {
    if (options.help) {
        std::cout << HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << "eggchute " << EGGCHUTE_VERSION << '\n';
        return 0;
    }
    // The modes below this point all need an assets folder to be found, or the run ends with 1.
    const fs::path assets = FindAssetsFolder(options.assetsFolder, executable);
    if (assets.empty()) {
        std::cerr << "eggchute: no assets folder found (try --assets DIR)\n";
        return kExitStartFailed;
    }
    if (options.checkScenes) {
        // Whatever nonzero result the check gives, the process exits with 1.
        return CheckScenes(assets, std::cout, std::cerr) == 0 ? 0 : kExitStartFailed;
    }
    if (!options.verifyReplay.empty()) {
        return VerifyReplay(options, assets, std::cout, std::cerr);
    }
    if (!options.replayCode.empty()) {
        std::string error;
        const std::string code =
            KeptOrGiven(options.replayCode, FindDataFolder(options.dataFolder), error);
        // An empty code marks failure, with the reason in `error`.
        if (code.empty()) {
            std::cerr << "eggchute: " << error << '\n';
            return 1;
        }
        std::cout << code << '\n';
        return 0;
    }
    if (!options.replay.empty()) {
        std::string error;
        const std::string given =
            KeptOrGiven(options.replay, FindDataFolder(options.dataFolder), error);
        // ReadReplay is skipped when there is nothing to read, so the error from KeptOrGiven
        // survives. Both failures then meet in the one branch below.
        const auto run = given.empty() ? std::nullopt : ReadReplay(given, error);
        if (!run) {
            std::cerr << "eggchute: " << error << '\n';
            ReplayRefused("eggchute: " + error);
            return kExitStartFailed;
        }
        return WatchReplay(options, *run, assets);
    }
    // Must come before the lock, since it creates the folder that the lock file is put in.
    const engine::EngineConfig config = MakeConfig(options, assets);
    // A second copy on the same saved progress would write over the first one's.
    const DataFolderLock lock(config.dataFolder);
    if (!lock.movedAside().empty()) {
        std::cerr << "eggchute: the lock file in " << config.dataFolder.string()
                  << " was not a plain file; moved to " << lock.movedAside().filename().string()
                  << " and made afresh\n";
    }
    // Only a lock held by another copy stops the start. An Unavailable one, as with an empty data
    // folder path, lets the game go on.
    if (lock.state() == DataFolderLock::State::HeldByOther) {
        std::cerr << "eggchute: another copy of the game is running on the data folder "
                  << config.dataFolder.string() << "; this one stops (use --data for another)\n";
        return kExitStartFailed;
    }
    if (options.headless) {
        return RunHeadless(options, config);
    }
    return RunWindowed(options, config);
}

}  // namespace app
