#pragma once

#include "engine/Component.h"

namespace classic {

// Keeps a launched item in step with its launch, on the object that rolls (the one with the
// Animation, the Rigidbody2D and the whole form as child 0):
// - a pooled item is switched on before the launcher names its chute, and switching on has
//   already started the old chute's roll; the first frame after each launch starts the roll
//   that was named, so the item comes down the chute that was drawn;
// - the body takes part in the physics only while the whole form shows, so a broken or a
//   caught item (the glue stuck at the centre) touches nothing any more.
class ChuteRoll : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

private:
    bool launched_ = false;
};

}  // namespace classic
