/*
 * Awake asks the platform once and deactivates the object when in a page.
 */
#include "shell/StoreOnly.h"

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Services.h"

namespace shell {

void StoreOnly::Awake() {
    if (engine().platform().inPage()) {
        gameObject().SetActive(false);
    }
}

}  // namespace shell
