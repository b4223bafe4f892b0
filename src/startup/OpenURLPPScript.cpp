/*
 * OpenURL passes the engine and GameLink::PrivacyPolicy to shell::OpenLink.
 */
#include "startup/OpenURLPPScript.h"

#include "shell/GameLinks.h"

namespace startup {

void OpenURLPPScript::OpenURL() {
    shell::OpenLink(engine(), shell::GameLink::PrivacyPolicy);
}

}  // namespace startup
