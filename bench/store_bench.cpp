// Opening the store and reading what a start reads, on a file as small as the game's own and
// on one of a million keys: a large or damaged file must not make the start slow. The driver's
// `state`, which prints every key, must not be slow on such a file either.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/SqliteHandles.h"
#include "engine/Store.h"

namespace {

namespace fs = std::filesystem;

// A data folder whose prefs.sqlite holds `keys` int keys besides the game's; made once.
fs::path FolderWithKeys(long keys) {
    const fs::path folder =
        fs::temp_directory_path() / ("eggchute-bench-store-" + std::to_string(keys));
    if (fs::exists(folder / "prefs.sqlite")) {
        return folder;
    }
    fs::create_directories(folder);
    {
        engine::Log log;
        engine::Store store(folder, log);  // the store's own layout
        store.SetInts({{"Accepted", 1}, {"Scores", 400}, {"Record", 662}});
    }
    sqlite3* raw = nullptr;
    sqlite3_open((folder / "prefs.sqlite").c_str(), &raw);
    engine::SqliteDb db(raw);
    sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db.get(), "INSERT INTO prefs VALUES (?1, 0, ?2)", -1, &insert, nullptr);
    engine::SqliteStatement statement(insert);
    for (long i = 0; i < keys; ++i) {
        const std::string key = "key-" + std::to_string(i);
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, i);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
    return folder;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void BM_OpenStoreAndReadTheStartKeys(benchmark::State& state) {
    const fs::path folder = FolderWithKeys(state.range(0));
    long grown = 0;
    for (auto _ : state) {
        const long before = ResidentKilobytes();
        engine::Log log;
        engine::Store store(folder, log);
        int sum = store.GetInt("Accepted") + store.GetInt("Scores") + store.GetInt("Fouls");
        sum += store.HasKey("Record") ? 1 : 0;
        benchmark::DoNotOptimize(sum);
        grown = std::max(grown, ResidentKilobytes() - before);
    }
    state.counters["resident_growth_kb"] = double(grown);
}
BENCHMARK(BM_OpenStoreAndReadTheStartKeys)->Arg(8)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The whole game headless on `state`: start, every key printed, exit.
void BM_DriverStateOnManyKeys(benchmark::State& state) {
    const fs::path folder = FolderWithKeys(state.range(0));
    const fs::path script =
        fs::temp_directory_path() / ("eggchute-bench-state-" + std::to_string(::getpid()));
    std::ofstream(script) << "state\nquit\n";
    const std::string command = std::string(EGGCHUTE_BINARY) + " --script '" + script.string() +
                                "' --data '" + folder.string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the game did not run");
            break;
        }
    }
    fs::remove(script);
}
BENCHMARK(BM_DriverStateOnManyKeys)
    ->Arg(8)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
