#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "replay/Replay.h"

namespace engine {
class Engine;
class Store;
struct EngineConfig;
}  // namespace engine

namespace app {

struct GameHooks;
struct Options;

// --record-replay: the session's last run as a code (one line) in `file`; says on `err` when
// there was no run or the file cannot be written.
void WriteLastReplay(const GameHooks& hooks, const std::string& file, std::ostream& err);

// A replay from a file holding its code, or from the code itself; nothing, with one line
// saying why, for a replay that is damaged, oversized or of another build.
std::optional<replay::Replay> ReadReplay(const std::string& fileOrCode, std::string& error);

// The same for a code in hand (a kept one).
std::optional<replay::Replay> ReadReplayCode(const std::string& code, std::string& error);

// The code of the kept run `which` ("last" or "best") in `store`; nothing when none is kept.
std::optional<std::string> KeptCode(const engine::Store& store, const std::string& which);

// "last" or "best" when no file has that name: the code of that run as the store in
// `dataFolder` keeps it (read only; a folder without a store keeps none); anything else as it
// is. Empty, with one line in `error`, when no such run is kept.
std::string KeptOrGiven(const std::string& fileOrCode, const std::filesystem::path& dataFolder,
                        std::string& error);

// A fresh game for a replay: the recording's language and screen, the store in memory.
engine::EngineConfig ReplayConfig(const replay::Replay& run, const std::filesystem::path& assets,
                                  bool verbose);
// Sets what the run began with, loads its level (StartGame, saying on `err` why it could not)
// and seeds it: the frames that follow are the replay's.
bool StartReplayedRun(engine::Engine& engine, const replay::Replay& run, const Options& options,
                      std::ostream& err);

// --verify-replay: plays the replay headless from a fresh game and prints one JSON line (what
// the replay came to, what it claimed, whether they match). 0 when they match, else 1.
int VerifyReplay(const Options& options, const std::filesystem::path& assets, std::ostream& out,
                 std::ostream& err);

}  // namespace app
