#pragma once

#include "engine/Armature.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace animation {

// Each time its object is shown: "kaboom" with the stored play count, then "idle" (stored play
// count) one second later.
class AnimationControler : public engine::Component {
public:
    engine::Ref<engine::Armature> armatureComponent;

    void OnEnable() override;
};

}  // namespace animation
