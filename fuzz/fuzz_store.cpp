// The store on an arbitrary prefs.sqlite: it opens (or sets the file aside), the game's saved
// runs read within their ranges, a save point written is read back whole. Never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Store.h"
#include "state/SavedRun.h"
#include "state/Stats.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps fuzz workers running side by side out of each other's folder, and the
// static fixes the path for the life of the process.
const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("eggchute-fuzz-store-" + std::to_string(::getpid()));
    return folder;
}

void CheckRanges(const engine::Store& store) {
    const GameStats::SavedRun field = GameStats::ReadFieldRun(store);
    const GameStats::SavedClassicRun device = GameStats::ReadClassicRun(store);
    if (field.fouls < 0 || field.fouls > 3 || device.run.fouls < 0 || device.run.fouls > 3 ||
        device.level < 0 || device.level > 4) {
        // Aborting makes the fuzzer record the input as a crash, which a plain return would not.
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    // Each input starts from an empty folder, so nothing written for the previous one can affect
    // the result.
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    std::ofstream(Folder() / "prefs.sqlite", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::Log log;
    bool persistent = false;
    {
        // The inner scope destroys this store before the same folder is opened again below.
        engine::Store store(Folder(), log);
        CheckRanges(store);
        store.GetFloat("Volume", 1.0f);
        store.HasKey("Accepted");
        (void)store.values();
        GameStats::Stats stats;
        stats.scores = 437;
        stats.fouls = 2;
        stats.isGameModeA = false;
        GameStats::SavePoint(stats, store);
        store.RaiseInt("Record", 437);
        store.Flush();
        // Judged after the flush: a store that could not write its values has nothing to read
        // back.
        persistent = store.persistent() && !store.hasUnwritten();
    }
    if (persistent) {
        engine::Store again(Folder(), log);
        // Record is only a floor because the input may already hold a higher one; the other three
        // were overwritten and must match exactly, with isGameModeA false read back as GameMode 1.
        if (again.GetInt("Scores") != 437 || again.GetInt("Fouls") != 2 ||
            again.GetInt("GameMode") != 1 || again.GetInt("Record") < 437) {
            std::abort();
        }
        CheckRanges(again);
    }
    return 0;
}
