#pragma once

#include <map>
#include <string>
#include <string_view>

#include "localization/LocalizationError.h"

namespace GameStats {

// Reads the "phrase" and "menu" entries of one localization resource into the two tables.
// Only the direct children of top-level nodes count; an entry's value is all character data
// inside its element, untrimmed. At the first offending node (malformed XML, a missing or
// non-integer "scores", a missing "name", a repeated key) it throws LocalizationError naming
// `resource` and the place; entries read before that node stay in the tables.
void ReadLocalization(std::string_view text, const std::string& resource,
                      std::map<int, std::string>& phrases,
                      std::map<std::string, std::string>& menu);

}  // namespace GameStats
