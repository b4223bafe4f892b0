/*
 * Enters both reaction components in the registry under their class names, each with its armature
 * reference exposed as a named field.
 */
#include "animation/Register.h"

#include "animation/AnimationControlEF.h"
#include "animation/AnimationControler.h"
#include "engine/Registry.h"

namespace animation {

void Register(engine::Registry& registry) {
    registry.Add<AnimationControler>("AnimationControler")
        .Field("armatureComponent", &AnimationControler::armatureComponent);
    registry.Add<AnimationControlEF>("AnimationControlEF")
        .Field("armatureComponent", &AnimationControlEF::armatureComponent);
}

}  // namespace animation
