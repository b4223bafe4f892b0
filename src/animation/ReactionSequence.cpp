/*
 * Waits first and tests the armature only afterwards, so the test holds at the moment idle is
 * played.
 */
#include "animation/ReactionSequence.h"

namespace animation {
namespace {
constexpr float kReactionSeconds = 1.0f;
}

engine::Routine SwitchToIdle(engine::Ref<engine::Armature> armature, int idlePlayCount) {
    co_await engine::WaitSeconds(kReactionSeconds);
    if (armature) {
        armature->animation().Play("idle", idlePlayCount);
    }
}

}  // namespace animation
