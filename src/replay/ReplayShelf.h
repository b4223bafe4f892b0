#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Store;
}

namespace replay {

// The runs a player can watch again after a restart: the last one and the best few, each as
// its code in the store's texts. Bounded: one last run and kBestKept best ones.
inline constexpr int kBestKept = 3;

namespace ShelfKeys {
inline constexpr const char* Last = "ReplayLast";
// ReplayBest1 is the highest score; a tie keeps the earlier run above.
std::string Best(int rank);
}  // namespace ShelfKeys

// A run of this build has ended (its replay bytes): it becomes the last run, and one of the
// best when it scored and beats one kept. Best runs another build recorded, or that no longer
// read, give their places up.
void KeepRun(engine::Store& store, std::string_view bytes);

// The codes kept, for watching or sharing: the last run's, and the best runs' best first.
std::optional<std::string> LastRunCode(const engine::Store& store);
std::vector<std::string> BestRunCodes(const engine::Store& store);

}  // namespace replay
