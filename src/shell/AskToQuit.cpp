/*
 * Plays the click, then passes the press on to `quit` if set.
 */
#include "shell/AskToQuit.h"

#include "shell/Quit.h"
#include "state/SoundPlayer.h"

namespace shell {

void AskToQuit::OnPointerDown() {
    GameStats::SoundPlayer::PlaySound(engine(), "Button");
    if (quit) {
        quit->Ask();
    }
}

}  // namespace shell
