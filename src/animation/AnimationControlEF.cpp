/*
 * Starts the delayed switch to idle and then plays the hit clip; the routine opens with a wait, so
 * idle cannot come first.
 */
#include "animation/AnimationControlEF.h"

#include "animation/ReactionSequence.h"

namespace animation {
namespace {
constexpr int kOnce = 1;
constexpr int kWithoutEnd = 0;
}  // namespace

void AnimationControlEF::OnEnable() {
    StartRoutine(SwitchToIdle(armatureComponent, kWithoutEnd));
    if (armatureComponent) {
        armatureComponent->animation().Play("hit", kOnce);
    }
}

}  // namespace animation
