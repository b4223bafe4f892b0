/*
 * Swaps an item's whole form for its broken one, passing over an unset handle.
 */
#include "state/ItemForms.h"

#include "engine/GameObject.h"

namespace GameStats {

void ShowBroken(engine::ObjectRef& whole, engine::ObjectRef& broken) {
    if (whole) {
        whole->SetActive(false);
    }
    if (broken) {
        broken->SetActive(true);
    }
}

}  // namespace GameStats
