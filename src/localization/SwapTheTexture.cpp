/*
 * Checks activeMaterial() before it calls material(), so a renderer without a material is skipped;
 * for Russian neither is reached.
 */
#include "localization/SwapTheTexture.h"

#include "engine/Render.h"
#include "localization/Localization.h"

namespace localization {

void SwapTheTexture::Start() {
    if (GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()))) {
        return;
    }
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->activeMaterial()) {
        renderer->material().mainTexture = texture;
    }
}

}  // namespace localization
