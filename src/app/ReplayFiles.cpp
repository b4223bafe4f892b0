/*
 * Finds, reads, starts and checks replays. Text from the command line goes through KeptOrGiven,
 * which knows the names of kept runs, and ReadReplay, which accepts a file or a bare code;
 * ReadReplayCode then does the decoding for both. StartReplayedRun brings an engine to the point
 * where the recorded input can begin. VerifyReplay joins the two: it plays the run to its end
 * without window or sound and compares the result with the one the replay claims.
 */
#include "app/ReplayFiles.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameHooks.h"
#include "app/GameStart.h"
#include "engine/Backends.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "replay/Player.h"
#include "replay/Recorder.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayShelf.h"
#include "replay/ReplayText.h"

namespace app {
namespace {

// Four characters carry three bytes, rounded up: 1 byte needs 2 characters, 2 need 3 and 3 need 4.
// The extra 64 leave room for more than the bare code, such as the newline WriteLastReplay adds.
constexpr std::size_t kMostCodeChars = (replay::kMostBytes * 4 + 2) / 3 + 64;

// The URL-safe base64 alphabet without padding. A mistyped file name such as "run.txt" has a dot
// and fails here, so it is reported as an unreadable file and not as a broken code.
bool LooksLikeCode(const std::string& text) {
    return !text.empty() && text.find_first_not_of(
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs"
                                "tuvwxyz0123456789-_") == std::string::npos;
}

nlohmann::json EndJson(const replay::RunEnd& end) {
    return {{"scores", end.scores}, {"misses", end.fouls}, {"level", end.level}};
}

// These three values alone decide a match; the frame count is reported but not compared.
bool Same(const replay::RunEnd& a, const replay::RunEnd& b) {
    return a.scores == b.scores && a.fouls == b.fouls && a.level == b.level;
}

// The run played again in a game of its own: a store in memory, no window, no sound.
replay::RunEnd Replayed(const replay::Replay& run, const Options& options,
                        const std::filesystem::path& assets, std::ostream& err, bool& started) {
    const engine::EngineConfig config = ReplayConfig(run, assets, options.verbose);
    engine::EngineBackends backends;
    backends.render = engine::MakeNullRenderBackend(config.width, config.height);
    backends.audio = engine::MakeNullAudioBackend();
    engine::Engine engine(config, std::move(backends));
    started = StartReplayedRun(engine, run, options, err);
    // An empty result could pass for a real one with no scores, so the caller has to look at
    // `started` first.
    if (!started) {
        return {};
    }
    replay::Player player(run);
    engine::InputEvents events;
    float realDelta = replay::kFrameSeconds;
    // Stops when the recording runs out or the game itself quits, whichever comes first; the
    // result is read from wherever the game stands then. Next fills in both the input and the
    // length of each frame.
    while (!engine.platform().quitRequested() && player.Next(events, realDelta)) {
        engine.Frame(events, realDelta);
    }
    return replay::CurrentEnd(engine);
}

}  // namespace

engine::EngineConfig ReplayConfig(const replay::Replay& run, const std::filesystem::path& assets,
                                  bool verbose) {
    engine::EngineConfig config;
    config.assets = assets;
    config.language = run.start.language;
    config.seed = 1;  // the run reseeds with its own
    config.width = run.start.width;
    config.height = run.start.height;
    config.verbose = verbose;
    return config;
}

bool StartReplayedRun(engine::Engine& engine, const replay::Replay& run, const Options& options,
                      std::ostream& err) {
    // A replay opens no links, and its player had taken the privacy question before any run.
    engine.platform().SetUrlOpener([](const std::string&) { return true; });
    engine.store().SetInt("Accepted", 1);
    // Must come before StartGame, whose start hook already reads the player's settings from the
    // engine.
    replay::ApplyStart(engine, run.start);
    // The caller's options stay as they are; only this copy starts in the run's scene.
    Options start = options;
    start.scene = run.start.scene;
    // StartGame fills these hooks, but nothing calls them and they go away on return, so no
    // autoplayer or recorder takes part in a replay.
    GameHooks hooks;
    if (!StartGame(engine, start, hooks, err)) {
        return false;
    }
    // Seeded last, so nothing that happens while the scene loads can disturb the random numbers
    // the run begins with.
    replay::PlaySeed(engine, run.start);
    return true;
}

void WriteLastReplay(const GameHooks& hooks, const std::string& file, std::ostream& err) {
    const std::string code = hooks.lastReplayCode ? hooks.lastReplayCode() : std::string();
    if (code.empty()) {
        err << "eggchute: no run was played, so no replay was written to " << file << '\n';
        return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << code << '\n';
    // Closed before the check, because buffered text may only reach the disk now and a full disk
    // would otherwise go unnoticed.
    out.close();
    if (!out) {
        err << "eggchute: cannot write the replay " << file << '\n';
    }
}

std::optional<std::string> KeptCode(const engine::Store& store, const std::string& which) {
    if (which == "last") {
        return replay::LastRunCode(store);
    }
    // The front of the list is taken as the best run. An empty list, or a name other than "last"
    // and "best", gives nothing.
    if (auto best = replay::BestRunCodes(store); which == "best" && !best.empty()) {
        return std::move(best.front());
    }
    return std::nullopt;
}

std::string KeptOrGiven(const std::string& fileOrCode, const std::filesystem::path& dataFolder,
                        std::string& error) {
    const bool last = fileOrCode == "last";
    std::error_code ec;
    // A file that is really named "last" or "best" wins over the kept run of that name. Other text
    // is passed on unchanged for ReadReplay to judge.
    if ((!last && fileOrCode != "best") || std::filesystem::exists(fileOrCode, ec)) {
        return fileOrCode;
    }
    // Only a store that is there is opened: asking must not make one.
    std::optional<std::string> code;
    if (!dataFolder.empty() && std::filesystem::exists(dataFolder / "prefs.sqlite", ec)) {
        engine::Log log;
        const engine::Store store(dataFolder, log);
        code = KeptCode(store, fileOrCode);
    }
    if (!code) {
        error = "no " + fileOrCode + " run of this build is kept";
        return {};
    }
    return *code;
}

std::optional<replay::Replay> ReadReplay(const std::string& fileOrCode, std::string& error) {
    std::string code;
    std::ifstream file(fileOrCode, std::ios::binary);
    // A file that opens is preferred to a code, so text that could be either is read as the file.
    if (file) {
        // Read one byte past the most a code can be, so an oversized file is refused unread.
        code.resize(kMostCodeChars + 1);
        file.read(code.data(), std::streamsize(code.size()));
        // Cuts the buffer to what was really read. A file over the limit still fills it to one
        // character too many, which is what ReadReplayCode refuses.
        code.resize(std::size_t(file.gcount()));
    } else if (LooksLikeCode(fileOrCode)) {
        code = fileOrCode;
    } else {
        error = "cannot read the replay " + fileOrCode;
        return std::nullopt;
    }
    return ReadReplayCode(code, error);
}

// Each stage needs the one before: the size limit, text to bytes, bytes to run, then the version
// check, which needs the decoded run. The first to fail ends it with its reason in `error`.
std::optional<replay::Replay> ReadReplayCode(const std::string& code, std::string& error) {
    if (code.size() > kMostCodeChars) {
        error = "the replay is too large";
        return std::nullopt;
    }
    const auto bytes = replay::FromCode(code, error);
    if (!bytes) {
        return std::nullopt;
    }
    auto run = replay::Decode(*bytes, error);
    if (!run) {
        return std::nullopt;
    }
    if (std::string why = replay::CheckVersion(*run, EGGCHUTE_VERSION); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    return run;
}

// Each outcome prints one JSON line with "match" on `out`, so a caller can parse the output in any
// case. Returns 0 for a match and 1 for a mismatch, an unreadable replay or a game that did not
// start.
int VerifyReplay(const Options& options, const std::filesystem::path& assets, std::ostream& out,
                 std::ostream& err) {
    std::string error;
    const auto run = ReadReplay(options.verifyReplay, error);
    if (!run) {
        err << "eggchute: " << error << '\n';
        out << nlohmann::json{{"match", false}, {"error", error}}.dump() << '\n';
        return 1;
    }
    bool started = false;
    const replay::RunEnd end = Replayed(*run, options, assets, err, started);
    if (!started) {
        out << nlohmann::json{{"match", false}, {"error", "the game did not start"}}.dump() << '\n';
        return 1;
    }
    const bool match = Same(end, run->end);
    // The top-level numbers are what the replayed game reached; "claimed" holds what the recording
    // says. A run that claims 12 and replays to 11 shows both, with "match" false.
    nlohmann::json line = EndJson(end);
    line["claimed"] = EndJson(run->end);
    line["frames"] = run->frames;
    line["match"] = match;
    out << line.dump() << '\n';
    return match ? 0 : 1;
}

}  // namespace app
