/*
 * Queues the delayed idle switch before playing the reaction clip, handing both the same play
 * count of -1.
 */
#include "animation/AnimationControler.h"

#include "animation/ReactionSequence.h"

namespace animation {
namespace {
constexpr int kStoredPlayCount = -1;
}

void AnimationControler::OnEnable() {
    StartRoutine(SwitchToIdle(armatureComponent, kStoredPlayCount));
    if (armatureComponent) {
        armatureComponent->animation().Play("kaboom", kStoredPlayCount);
    }
}

}  // namespace animation
