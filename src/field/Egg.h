#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "state/ItemKind.h"

namespace field {

// A rolling item that is its own moving part: the root carries the roll animation and the
// rigid body; children are [0] the intact form and [1] the broken form. Caught while its roll
// holds the body out of the simulation and the wolf faces the roll's chute; fallen when the
// roll ends uncaught.
class Egg : public engine::Component {
public:
    GameStats::ItemKind kind = GameStats::ItemKind::Egg;
    engine::ObjectRef egg;
    engine::ObjectRef brokenEgg;
    bool isFouled = false;

    void OnEnable() override;
    void Update() override;

    void Collision();
    void Disable();

private:
    std::optional<bool> startsSimulated_;  // the body as the template holds it
};

}  // namespace field
