/*
 * OnEnable checks the store through Kept and hides the button if the run is missing; a press
 * passes `run` unchanged to the host, which does the showing.
 */
#include "shell/WatchButton.h"

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "replay/ReplayShelf.h"
#include "state/SoundPlayer.h"

namespace shell {
namespace {

bool Kept(const engine::Store& store, const std::string& run) {
    // Anything but "best" counts as the last run.
    return run == "best" ? !replay::BestRunCodes(store).empty()
                         : replay::LastRunCode(store).has_value();
}

}  // namespace

void WatchButton::OnEnable() {
    if (!Kept(engine().store(), run)) {
        gameObject().SetActive(false);
    }
}

void WatchButton::OnPointerDown() {
    GameStats::SoundPlayer::PlaySound(engine(), "Button");
    engine().platform().RequestWatch(run);
}

}  // namespace shell
