/*
 * Tells the player whether the saved score will be picked up at the next launch, through a text
 * and a matching backing sprite. The work is done in OnEnable, so each showing reads the store
 * afresh.
 */
#include "field/SaveNote.h"

#include <optional>
#include <string>

#include "engine/Services.h"
#include "engine/Store.h"
#include "localization/Localization.h"
#include "startup/ResumeBand.h"
#include "state/Stats.h"

namespace field {
namespace {

constexpr const char* kResumeLabel = "SaveNoteResume";
constexpr const char* kNotKeptLabel = "SaveNoteNotKept";
constexpr std::string_view kLevelMark = "{level}";
constexpr int kScoresPerLevel = 200;

// Returns a pointer into the label table, or null when the name is missing, in which case the note
// keeps its present text.
const std::string* Label(const engine::Services& engine, const char* name) {
    const auto& labels = GameStats::Localization::Of(engine).menu;
    const auto it = labels.find(name);
    return it == labels.end() ? nullptr : &it->second;
}

}  // namespace

void SaveNote::OnEnable() {
    // What the splash will read at the next launch.
    const auto& store = engine().store();
    // Stays empty when no score is stored, which selects the not-kept text and sprite.
    std::optional<startup::ResumeBand> band;
    if (store.HasKey(GameStats::Keys::Scores)) {
        band = startup::BandOf(store.GetInt(GameStats::Keys::Scores));
    }
    if (engine::SpriteRenderer* backing = plaque.get()) {
        if (const engine::SpriteRef& sprite = band ? keptPlaque : notKeptPlaque) {
            backing->sprite = sprite;
        }
    }
    auto* mesh = gameObject().GetComponent<engine::TextMesh>();
    const std::string* label = Label(engine(), band ? kResumeLabel : kNotKeptLabel);
    if (!mesh || !label) {
        return;
    }
    std::string text = *label;
    if (const auto at = text.find(kLevelMark); band && at != std::string::npos) {
        // Levels count from 1: a floor score of 400 gives 400 / 200 + 1 = 3. The replacement is
        // made in a copy, so the shared label keeps its mark for next time.
        text.replace(at, kLevelMark.size(), std::to_string(band->floorScore / kScoresPerLevel + 1));
    }
    mesh->text = text;
}

}  // namespace field
