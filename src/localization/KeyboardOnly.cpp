/*
 * Asks the platform for a keyboard on Awake and deactivates its object without one.
 */
#include "localization/KeyboardOnly.h"

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Services.h"

namespace localization {

void KeyboardOnly::Awake() {
    if (!engine().platform().hasKeyboard()) {
        gameObject().SetActive(false);
    }
}

}  // namespace localization
