#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace GameStats {

// What a rolling item is; every outcome, feedback and phrase branches on this, never on names.
enum class ItemKind { Egg, Bomb, Lightning, Glue, Heart };

// The scenes name each item template after its kind; any other template is an egg.
inline ItemKind ItemKindOfTemplate(std::string_view templateName) {
    static constexpr std::array<std::pair<std::string_view, ItemKind>, 4> kNamed{{
        {"Bomb", ItemKind::Bomb},
        {"Lightning", ItemKind::Lightning},
        {"Glue", ItemKind::Glue},
        {"Heart", ItemKind::Heart},
    }};
    for (const auto& [name, kind] : kNamed) {
        if (name == templateName) {
            return kind;
        }
    }
    return ItemKind::Egg;
}

// A caught hazard costs a life; nothing else caught does.
inline bool IsHazard(ItemKind kind) {
    return kind == ItemKind::Bomb || kind == ItemKind::Lightning;
}

}  // namespace GameStats
