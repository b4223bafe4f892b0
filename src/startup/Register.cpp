/*
 * Enters the start-up components in the registry by name, with the fields that can be set and the
 * two messages, "Okay" and "OpenURL", that set off their actions.
 */
#include "startup/Register.h"

#include "engine/Registry.h"
#include "engine/Render.h"
#include "startup/LoadGameAfterPP.h"
#include "startup/OpenURLPPScript.h"
#include "startup/Splash.h"
#include "startup/isPrivacyPolicyAccepted.h"

namespace startup {

void Register(engine::Registry& registry) {
    registry.Add<isPrivacyPolicyAccepted>("isPrivacyPolicyAccepted")
        .Field("loadGameAfterPP", &isPrivacyPolicyAccepted::loadGameAfterPP)
        .Field("PP", &isPrivacyPolicyAccepted::PP);
    registry.Add<LoadGameAfterPP>("LoadGameAfterPP")
        .Field("ppB", &LoadGameAfterPP::ppB)
        .Message("Okay", &LoadGameAfterPP::Okay);
    registry.Add<OpenURLPPScript>("OpenURLPPScript").Message("OpenURL", &OpenURLPPScript::OpenURL);
    // Has nothing to set or send: it acts from Start, and its delay is a constant.
    registry.Add<Splash>("Splash");
}

}  // namespace startup
