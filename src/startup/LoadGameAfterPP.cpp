/*
 * Stores the acceptance at once, then waits in a coroutine and loads the scene at build index 1,
 * so frames go on during the delay.
 */
#include "startup/LoadGameAfterPP.h"

#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/World.h"
#include "state/Stats.h"

namespace startup {
namespace {

constexpr int kSplashBuildIndex = 1;
constexpr float kLeaveDelaySeconds = 1.0f;

}  // namespace

void LoadGameAfterPP::Okay() {
    // The value has to be 1, since isPrivacyPolicyAccepted compares with exactly that.
    engine().store().SetInt(GameStats::Keys::Accepted, 1);
    StartRoutine(LeaveAfterAccepting());
}

engine::Routine LoadGameAfterPP::LeaveAfterAccepting() {
    // A second press must not queue a second load.
    if (ppB) {
        ppB->interactable = false;
    }
    co_await engine::WaitSeconds(kLeaveDelaySeconds);
    engine().world().LoadScene(kSplashBuildIndex);
}

}  // namespace startup
