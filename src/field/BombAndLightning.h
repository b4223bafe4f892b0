#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "state/ItemKind.h"

namespace field {

// A rolling item whose moving part is the first child of its root; this component sits on the
// moving part with the roll animation, the collider and the rigid body. Besides the catch of an
// Egg it dodges: whenever its collider is solid while the wolf faces another chute, it turns
// into a trigger and can no longer hit the wolf in this roll.
class BombAndLightning : public engine::Component {
public:
    GameStats::ItemKind kind = GameStats::ItemKind::Egg;
    engine::ObjectRef egg;
    engine::ObjectRef brokenEgg;
    bool isFouled = false;
    bool isDodged = false;  // faced away from while judged: cannot hit in this roll

    void OnEnable() override;
    void Update() override;

    void Collision();
    void Disable();

private:
    std::optional<bool> startsSimulated_;  // the body as the template holds it
    engine::GameObject& root() const;
};

}  // namespace field
