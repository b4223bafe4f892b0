#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace field {

// Chute index order shared by the tap zones, the wolf poses, the roll clips and Stats.wolfPose.
inline constexpr std::array<std::string_view, 4> kChuteNames{"LD", "LU", "RU", "RD"};

// The chute index of a tap zone's name, or none for any other name.
inline std::optional<int> ChuteIndex(std::string_view name) {
    for (int i = 0; i < int(kChuteNames.size()); ++i) {
        if (kChuteNames[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace field
