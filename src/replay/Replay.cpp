/*
 * Recognises level scenes by their exact shape: an optional "classic/" is stripped, then "level_3"
 * gives 3, while "level_6" and "level_12" give 0.
 */
#include "replay/Replay.h"

#include <charconv>

namespace replay {

int LevelOf(const std::string& scene) {
    std::string_view name = scene;
    if (name.starts_with("classic/")) {
        name.remove_prefix(8);
    }
    if (!name.starts_with("level_") || name.size() != 7) {
        return 0;
    }
    const char digit = name.back();
    return digit >= '1' && digit <= '5' ? digit - '0' : 0;
}

bool IsPlayScene(const std::string& roster, const std::string& name) {
    return (roster == "main" || roster == "classic") && LevelOf(name) != 0;
}

}  // namespace replay
