/*
 * A press sets the panel to `show`, never toggles it; without one, it only clicks.
 */
#include "shell/PanelSwitch.h"

#include "state/SoundPlayer.h"

namespace shell {

void PanelSwitch::OnPointerDown() {
    if (clickSound) {
        GameStats::SoundPlayer::PlaySound(engine(), "Button");
    }
    if (panel) {
        panel->SetActive(show);
    }
}

}  // namespace shell
