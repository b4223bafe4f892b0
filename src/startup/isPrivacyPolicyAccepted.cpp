/*
 * Looks up the stored acceptance when the scene starts and either moves on to the scene at build
 * index 1 or leaves the panel as it is.
 */
#include "startup/isPrivacyPolicyAccepted.h"

#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/World.h"
#include "state/Stats.h"

namespace startup {
namespace {

constexpr int kSplashBuildIndex = 1;

}  // namespace

void isPrivacyPolicyAccepted::Start() {
    auto& store = engine().store();
    // On a first run the key is created as 0, which the next test reads as not accepted.
    if (!store.HasKey(GameStats::Keys::Accepted)) {
        store.SetInt(GameStats::Keys::Accepted, 0);
    }
    if (store.GetInt(GameStats::Keys::Accepted) == 1) {
        if (PP) {
            PP->SetActive(false);
        }
        engine().world().LoadScene(kSplashBuildIndex);
    }
}

}  // namespace startup
