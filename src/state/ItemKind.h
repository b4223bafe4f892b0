#pragma once

namespace GameStats {

// What a rolling item is; every outcome, feedback and phrase branches on this, never on names.
enum class ItemKind { Egg, Bomb, Lightning, Glue, Heart };

// A caught hazard costs a life; nothing else caught does.
inline bool IsHazard(ItemKind kind) {
    return kind == ItemKind::Bomb || kind == ItemKind::Lightning;
}

}  // namespace GameStats
