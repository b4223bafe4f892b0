/*
 * Copies the current score into this object's TextMesh once, at Start; without a TextMesh nothing
 * happens.
 */
#include "classic/ScoresText.h"

#include <string>

#include "engine/Render.h"
#include "state/Stats.h"

namespace classic {

void ScoresText::Start() {
    if (auto* text = gameObject().GetComponent<engine::TextMesh>()) {
        text->text = std::to_string(GameStats::Stats::Of(engine()).scores);
    }
}

}  // namespace classic
