#pragma once

#include <span>
#include <string_view>

namespace app {

// Objects that the acceptance scripts tap or read by name, per scene ("main/Privacy",
// "classic/level_3"). A scene file may be a placeholder (a root object tagged "Placeholder"):
// it is checked for loading only.
std::span<const std::string_view> RequiredObjects(std::string_view roster, std::string_view scene);

inline constexpr std::string_view kPlaceholderTag = "Placeholder";

}  // namespace app
