#pragma once

#include "engine/Armature.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace animation {

// Each time its object is shown: "hit" once, then "idle" without end one second later.
class AnimationControlEF : public engine::Component {
public:
    engine::Ref<engine::Armature> armatureComponent;

    void OnEnable() override;
};

}  // namespace animation
