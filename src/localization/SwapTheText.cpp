/*
 * Overwrites the mesh text unless the detected language is Russian; an object without a text mesh
 * is left alone.
 */
#include "localization/SwapTheText.h"

#include "engine/Render.h"
#include "localization/Localization.h"

namespace localization {

void SwapTheText::Start() {
    if (GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()))) {
        return;
    }
    if (auto* mesh = gameObject().GetComponent<engine::TextMesh>()) {
        mesh->text = text;
    }
}

}  // namespace localization
