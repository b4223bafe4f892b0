#include "localization/KeyboardOnly.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace localization {

void KeyboardOnly::Awake() {
    if (!engine().platform().hasKeyboard()) {
        gameObject().SetActive(false);
    }
}

}  // namespace localization
