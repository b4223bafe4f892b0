/*
 * Each activation restores the item's body and forms, and Update then ends the roll in one of two
 * ways: a fall, which shows the broken form for a while, or a catch, which hides the item at once.
 */
#include "field/Egg.h"

#include "engine/Animation.h"
#include "field/CatchRules.h"
#include "field/ItemParts.h"
#include "field/Messages.h"
#include "state/ItemForms.h"

namespace field {
namespace {
constexpr float kBrokenSeconds = 2.0f;
}

void Egg::OnEnable() {
    isFouled = false;
    ResetBody(gameObject(), startsSimulated_);
    ResetForms(gameObject(), egg, brokenEgg);
}

void Egg::Update() {
    const auto* player = gameObject().GetComponent<engine::Animation>();
    // isFouled keeps the fall from being reported again in later frames; an item without an
    // Animation counts as having finished its roll.
    if (!isFouled && !(player && player->isPlaying())) {
        isFouled = true;
        GameStats::ShowBroken(egg, brokenEgg);
        Report(gameObject(), MainScriptMessages::Fallen);
        Invoke(ItemMessages::Disable, kBrokenSeconds);
        return;
    }
    if (InCatchWindow(gameObject()) && WolfFacesRoll(player)) {
        Collision();
    }
}

void Egg::Collision() {
    Report(gameObject(), MainScriptMessages::Picked);
    gameObject().SetActive(false);
}

void Egg::Disable() {
    gameObject().SetActive(false);
}

}  // namespace field
