#include "startup/ResumeBand.h"

namespace startup {

std::optional<ResumeBand> BandOf(int savedScores) {
    // Scene lookup ignores letter case, so these open "level_2" to "level_5".
    if (savedScores >= 800) {
        return ResumeBand{800, "Level_5"};
    }
    if (savedScores >= 600) {
        return ResumeBand{600, "Level_4"};
    }
    if (savedScores >= 400) {
        return ResumeBand{400, "Level_3"};
    }
    if (savedScores >= 200) {
        return ResumeBand{200, "Level_2"};
    }
    return std::nullopt;
}

}  // namespace startup
