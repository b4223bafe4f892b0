#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// Loads every scene of both rosters and every prefab, clip, armature and material file under
// `assets`, and reports each problem (unknown component, field or reference, missing asset,
// missing object the tests rely on) with its file on `err`. Returns the number of problems.
int CheckScenes(const std::filesystem::path& assets, std::ostream& out, std::ostream& err);

}  // namespace app
