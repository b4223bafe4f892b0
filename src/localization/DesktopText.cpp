/*
 * Overwrites the object's TextMesh with one of two strings chosen by device language; in an
 * Emscripten build Start does nothing and the text stays.
 */
#include "localization/DesktopText.h"

#include "engine/Render.h"
#include "localization/Localization.h"

namespace localization {

void DesktopText::Start() {
#ifndef __EMSCRIPTEN__
    if (auto* mesh = gameObject().GetComponent<engine::TextMesh>()) {
        const bool russianDevice =
            GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()));
        mesh->text = russianDevice ? russian : english;
    }
#endif
}

}  // namespace localization
