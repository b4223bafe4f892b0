/*
 * Start leaves the sprite alone for Russian and otherwise overwrites it, so running again after
 * Awake changes nothing more.
 */
#include "localization/SwapTheSprite.h"

#include "engine/Render.h"
#include "localization/Localization.h"

namespace localization {

void SwapTheSprite::Start() {
    if (GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()))) {
        return;
    }
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = sprite;
    }
}

}  // namespace localization
