/*
 * Carries a hazard through one roll, from activation to deactivation. OnEnable clears what the
 * previous roll left behind, then Update polls the roll animation and either reports a fall,
 * records a dodge or hands over to Collision. Both outcomes end in Disable.
 */
#include "field/BombAndLightning.h"

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "field/CatchRules.h"
#include "field/ItemParts.h"
#include "field/Messages.h"
#include "state/ItemForms.h"

namespace field {
namespace {
constexpr float kBrokenSeconds = 2.0f;
}

engine::GameObject& BombAndLightning::root() const {
    engine::GameObject* parent = gameObject().parent();
    return parent ? *parent : gameObject();
}

void BombAndLightning::OnEnable() {
    isFouled = false;
    isDodged = false;
    ResetBody(gameObject(), startsSimulated_);
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>()) {
        // A dodge leaves the collider a trigger, and HazardJudgedNow would pass over the reused
        // item if it stayed one.
        collider->isTrigger = false;
    }
    root().transform().SetPosition({0, 0, 0});
    ResetForms(gameObject(), egg, brokenEgg);
}

void BombAndLightning::Update() {
    const auto* player = gameObject().GetComponent<engine::Animation>();
    // A missing animation counts as a finished roll, so such an item falls on its first update.
    if (!isFouled && !(player && player->isPlaying())) {
        Report(root(), MainScriptMessages::Fallen);
        isFouled = true;
        GameStats::ShowBroken(egg, brokenEgg);
        Invoke(ItemMessages::Disable, kBrokenSeconds);
        return;
    }
    auto* collider = gameObject().GetComponent<engine::Collider2D>();
    if (collider && HazardJudgedNow(gameObject()) && !WolfFacesRoll(player)) {
        collider->isTrigger = true;
        isDodged = true;
        return;
    }
    if (!isDodged && InCatchWindow(gameObject()) && WolfFacesRoll(player)) {
        Collision();
    }
}

void BombAndLightning::Collision() {
    isFouled = true;
    Report(root(), MainScriptMessages::Picked);
    Disable();
}

void BombAndLightning::Disable() {
    // PutEgg launches only inactive copies, so this also returns the item to the pool.
    root().SetActive(false);
}

}  // namespace field
