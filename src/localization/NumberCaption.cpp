/*
 * Builds a text from a stored integer when the object is enabled. The sprite is switched before
 * the mesh is looked up, so it follows the value even where no text mesh exists.
 */
#include "localization/NumberCaption.h"

#include "engine/Services.h"
#include "engine/Store.h"
#include "localization/Localization.h"

namespace localization {

void NumberCaption::OnEnable() {
    engine::Store& store = engine().store();
    const int value = store.HasKey(key) ? store.GetInt(key, 0) : 0;
    if (auto* plaque = gameObject().GetComponent<engine::SpriteRenderer>()) {
        plaque->SetEnabled(value > 0);
    }
    engine::TextMesh* mesh = label ? label.get() : gameObject().GetComponent<engine::TextMesh>();
    if (!mesh) {
        return;
    }
    if (value <= 0) {
        mesh->text.clear();
        return;
    }
    const bool inRussian =
        GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()));
    // Nothing goes between caption and number, so the caption brings its own space.
    mesh->text = (inRussian ? russian : english) + std::to_string(value);
}

}  // namespace localization
