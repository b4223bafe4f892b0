/*
 * Keeps finished runs in the store as text codes, one last run and a ranked list of the best.
 * KeepRun decodes the bytes it is given, reads the old ranks back, merges the new run in and
 * rewrites the ranks; the two readers return what is kept. Both sides judge a stored code through
 * PlayableScore, so one that no longer decodes or comes from another build is neither ranked nor
 * returned.
 */
#include "replay/ReplayShelf.h"

#include <algorithm>
#include <utility>

#include "engine/Store.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayText.h"

namespace replay {
namespace {

// The score of a kept code this build can play; nothing for one it cannot.
std::optional<int> PlayableScore(const std::string& code) {
    std::string error;
    const auto bytes = FromCode(code, error);
    const auto run = bytes ? Decode(*bytes, error) : std::nullopt;
    if (!run || !CheckVersion(*run, EGGCHUTE_VERSION).empty()) {
        return std::nullopt;
    }
    return run->end.scores;
}

}  // namespace

std::string ShelfKeys::Best(int rank) {
    return "ReplayBest" + std::to_string(rank);
}

void KeepRun(engine::Store& store, std::string_view bytes) {
    std::string error;
    const auto run = Decode(bytes, error);
    // A run of no frames is dropped before anything is written, so the last run kept before it
    // stays.
    if (!run || run->frames == 0) {
        return;
    }
    const std::string code = ToCode(bytes);
    store.SetText(ShelfKeys::Last, code);

    std::vector<std::pair<int, std::string>> best;
    for (int rank = 1; rank <= kBestKept; ++rank) {
        if (auto kept = store.GetText(ShelfKeys::Best(rank))) {
            if (const auto score = PlayableScore(*kept)) {
                best.emplace_back(*score, std::move(*kept));
            }
        }
    }
    if (run->end.scores > 0) {
        best.emplace_back(run->end.scores, code);
        // The new run was appended after the kept ones, so the stable sort puts it below an equal
        // score: kept 50, 30, 20 and a new 30 give 50, 30, 30, 20, and the resize drops the 20.
        std::stable_sort(best.begin(), best.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    best.resize(std::min<std::size_t>(best.size(), kBestKept));
    for (int rank = 1; rank <= kBestKept; ++rank) {
        const std::string key = ShelfKeys::Best(rank);
        const std::optional<std::string> now = store.GetText(key);
        if (std::size_t(rank) <= best.size()) {
            if (now != best[std::size_t(rank - 1)].second) {
                store.SetText(key, best[std::size_t(rank - 1)].second);
            }
        } else if (now) {
            // Dropping unplayable codes can leave fewer runs than ranks; without this, a lower
            // rank would keep a stale code or repeat one that moved up.
            store.DeleteText(key);
        }
    }
}

std::optional<std::string> LastRunCode(const engine::Store& store) {
    auto code = store.GetText(ShelfKeys::Last);
    if (code && !PlayableScore(*code)) {
        return std::nullopt;
    }
    return code;
}

std::vector<std::string> BestRunCodes(const engine::Store& store) {
    std::vector<std::string> codes;
    for (int rank = 1; rank <= kBestKept; ++rank) {
        if (auto code = store.GetText(ShelfKeys::Best(rank)); code && PlayableScore(*code)) {
            codes.push_back(std::move(*code));
        }
    }
    return codes;
}

}  // namespace replay
