/*
 * Deactivates its own object on Start when the detected language is Russian or Ukrainian.
 */
#include "localization/DisableScript.h"

#include "localization/Localization.h"

namespace localization {

void DisableScript::Start() {
    if (GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage())) {
        gameObject().SetActive(false);
    }
}

}  // namespace localization
