#include "shell/ClassicEntry.h"

#include "engine/Services.h"
#include "engine/World.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace shell {

void ClassicEntry::OnPointerDown() {
    GameStats::SoundPlayer::PlaySound(engine(), "Button");
    // A lost field run leaves its score and three misses in Stats; the device starts afresh.
    GameStats::Stats::Zero(engine());
    if (loadingScreen) {
        loadingScreen->SetActive(true);
    }
    engine().world().LoadScene("classic/level_1");
}

}  // namespace shell
