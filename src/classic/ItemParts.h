#pragma once

#include "engine/Handle.h"

namespace engine {
class GameObject;
class Services;
}  // namespace engine

namespace classic {

// Steps the device game's items share.

// Shows child 0 (the whole item) and hides child 1 (the broken one) and, when asked, child 2;
// binds `whole` and `broken` to those two children (unset where the item lacks one).
void ShowWhole(engine::GameObject& item, engine::ObjectRef& whole, engine::ObjectRef& broken,
               bool alsoHideThird = false);
// Writes the score on the text of the active "Scores" object.
void RefreshScoreDisplay(const engine::Services& engine);
// Hands a finished item (the launched root) back to the launcher's pool (KillEgg).
void ReturnToLauncher(engine::GameObject& item);
// The pan of a rolling item's sounds: toward the side of its chute.
float SidePanOf(const engine::GameObject& rolling);

}  // namespace classic
