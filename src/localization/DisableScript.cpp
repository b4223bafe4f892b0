/*
 * Deactivates the whole game object, not just this component, for "Russian" and "Ukrainian".
 */
#include "localization/DisableScript.h"

#include "localization/Localization.h"

namespace localization {

void DisableScript::Start() {
    if (GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()))) {
        gameObject().SetActive(false);
    }
}

}  // namespace localization
