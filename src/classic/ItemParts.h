#pragma once

namespace engine {
class GameObject;
}

namespace classic {

// Steps the device game's items share.

// Shows child 0 (the whole item) and hides child 1 (the broken one) and, when asked, child 2.
void ShowWhole(engine::GameObject& item, bool alsoHideThird = false);
// Writes the score on the text of the active "Scores" object.
void RefreshScoreDisplay();
// Hands a finished item (the launched root) back to the launcher's pool (KillEgg).
void ReturnToLauncher(engine::GameObject& item);

}  // namespace classic
