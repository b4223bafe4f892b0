#include "localization/KeyboardOnly.h"

#include "engine/GameObject.h"

namespace localization {

void KeyboardOnly::Awake() {
#if defined(__ANDROID__)
    gameObject().SetActive(false);
#endif
}

}  // namespace localization
