/*
 * Resets a launched item's child objects, refreshes the score text and hands finished items back
 * to the launcher. A missing child, score display or launcher just skips its step.
 */
#include "classic/ItemParts.h"

#include <string>

#include "classic/Messages.h"
#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace classic {

void ShowWhole(engine::GameObject& item, engine::ObjectRef& whole, engine::ObjectRef& broken,
               bool alsoHideThird) {
    // Bound afresh on every call, so a reference left from before is cleared when the child is not
    // there.
    whole = item.childCount() > 0 ? &item.child(0) : nullptr;
    broken = item.childCount() > 1 ? &item.child(1) : nullptr;
    if (whole) {
        whole->SetActive(true);
    }
    if (broken) {
        broken->SetActive(false);
    }
    if (alsoHideThird && item.childCount() > 2) {
        item.child(2).SetActive(false);
    }
}

void RefreshScoreDisplay(const engine::Services& engine) {
    engine::GameObject* display = engine.world().Find("Scores");
    if (auto* text = display ? display->GetComponent<engine::TextMesh>() : nullptr) {
        text->text = std::to_string(GameStats::Stats::Of(engine).scores);
    }
}

void ReturnToLauncher(engine::GameObject& item) {
    engine::World* world = item.world();
    if (engine::GameObject* launcher = world ? world->Find("Generator") : nullptr) {
        // Sent by name, so an item need not know the launcher's type: Generator and GeneratorTest
        // both bind KillEgg.
        launcher->SendMessage(LauncherMessages::KillEgg, item.ref());
    }
}

float SidePanOf(const engine::GameObject& rolling) {
    return GameStats::SidePan(rolling.transform().position().x);
}

}  // namespace classic
