/*
 * Answers questions about a rolling item from its components and the wolf's pose, without changing
 * anything. BombAndLightning::Update combines these answers each frame to tell a dodge from a hit.
 */
#include "field/CatchRules.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "field/BombAndLightning.h"
#include "state/Stats.h"

namespace field {

bool InCatchWindow(const engine::GameObject& movingPart) {
    const auto* body = movingPart.GetComponent<engine::Rigidbody2D>();
    return body && !body->simulated;
}

bool WolfFacesRoll(const engine::Animation* player) {
    // Compares names, so a roll clip must be called exactly like its chute, such as "LD", or the
    // wolf never faces it.
    return player && player->clip && player->context() &&
           GameStats::Stats::Of(*player->context()).wolfPose == player->clip->name;
}

bool HazardJudgedNow(const engine::GameObject& movingPart) {
    const auto* collider = movingPart.GetComponent<engine::Collider2D>();
    return collider && !collider->isTrigger && !IsDodged(movingPart);
}

bool IsDodged(const engine::GameObject& movingPart) {
    const auto* hazard = movingPart.GetComponent<BombAndLightning>();
    return hazard && hazard->isDodged;
}

}  // namespace field
