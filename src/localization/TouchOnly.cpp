/*
 * Asks the platform once, in Awake, and deactivates the object there; nothing here reactivates it.
 */
#include "localization/TouchOnly.h"

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Services.h"

namespace localization {

void TouchOnly::Awake() {
    if (engine().platform().hasKeyboard()) {
        gameObject().SetActive(false);
    }
}

}  // namespace localization
