#include "shell/AskToQuit.h"

#include "shell/Quit.h"
#include "shell/SoundPlayer.h"

namespace shell {

void AskToQuit::OnPointerDown() {
    GameStats::SoundPlayer::PlaySound("Button");
    if (quit) {
        quit->Ask();
    }
}

}  // namespace shell
