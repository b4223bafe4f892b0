#pragma once

#include <optional>
#include <string_view>

namespace startup {

// Where a saved field run resumes: the first score of its level and that level's scene.
struct ResumeBand {
    int floorScore;
    std::string_view scene;
};

// Saved scores below 200 resume nothing; the bands are 200-399, 400-599, 600-799 and 800 up.
std::optional<ResumeBand> BandOf(int savedScores);

}  // namespace startup
