#include "field/CatchRules.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "state/Stats.h"

namespace field {
namespace {
// Depth of a dodged hazard's root; only marks it, nothing draws by depth.
constexpr float kDodgedDepth = -1.0f;
}  // namespace

bool InCatchWindow(const engine::GameObject& movingPart) {
    const auto* body = movingPart.GetComponent<engine::Rigidbody2D>();
    return body && !body->simulated;
}

bool WolfFacesRoll(const engine::Animation* player) {
    return player && player->clip && player->context() &&
           GameStats::Stats::Of(*player->context()).wolfPose == player->clip->name;
}

bool HazardJudgedNow(const engine::GameObject& hazardRoot, const engine::GameObject& movingPart) {
    const auto* collider = movingPart.GetComponent<engine::Collider2D>();
    return collider && !collider->isTrigger && !IsDodged(hazardRoot);
}

bool IsDodged(const engine::GameObject& hazardRoot) {
    return hazardRoot.transform().position().z != 0;
}

void MarkDodged(engine::GameObject& hazardRoot) {
    hazardRoot.transform().SetPosition({0, 0, kDodgedDepth});
}

}  // namespace field
