/*
 * Looks the object's name up in the localization menu table and copies the label into its text
 * mesh; without a mesh it does nothing.
 */
#include "localization/LocalizeCurrentButton.h"

#include "engine/Render.h"
#include "localization/Localization.h"

namespace localization {

void LocalizeCurrentButton::Start() {
    auto* mesh = gameObject().GetComponent<engine::TextMesh>();
    if (!mesh) {
        return;
    }
    const auto& labels = GameStats::Localization::Of(engine()).menu;
    if (auto it = labels.find(gameObject().name()); it != labels.end()) {
        mesh->text = it->second;
    }
}

}  // namespace localization
