#pragma once

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace field {

// What decides a rolling item's fate: the items act on these, and a player that plans ahead
// (the autoplayer) asks them instead of reading the items' state itself. The moving part is
// the object the roll animation plays on.

// The roll holds the moving part in its catch window: it takes the body out of the simulation
// there. An item is caught (a hazard hits) in the window while the wolf faces its roll.
bool InCatchWindow(const engine::GameObject& movingPart);
// Whether the wolf faces the chute that `player`'s current roll clip is named after.
bool WolfFacesRoll(const engine::Animation* player);

// A hazard not yet dodged whose collider is solid is judged in this frame: facing away now
// dodges it for the rest of its roll, facing it lets it reach the catch window.
bool HazardJudgedNow(const engine::GameObject& movingPart);
// Dodged hazards can no longer hit the wolf in this roll; anything but a hazard never dodges.
bool IsDodged(const engine::GameObject& movingPart);

}  // namespace field
