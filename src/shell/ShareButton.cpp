/*
 * Shares the code of the last run and reports the outcome in `note`. OnEnable resets the note and
 * hides the button if no run is kept, OnPointerDown shares and shows the note, and Update takes it
 * down after `noteSeconds`.
 */
#include "shell/ShareButton.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "localization/Localization.h"
#include "replay/ReplayShelf.h"
#include "state/SoundPlayer.h"

namespace shell {

void ShareButton::OnEnable() {
    shownFor_ = 0;
    if (note) {
        note->gameObject().SetActive(false);
    }
    if (!replay::LastRunCode(engine().store())) {
        gameObject().SetActive(false);
    }
}

void ShareButton::Update() {
    if (!note || !note->gameObject().activeSelf()) {
        return;
    }
    // Real time: the lose panel may stand over a paused clock.
    shownFor_ += engine().time().unscaledDeltaTime();
    if (shownFor_ >= noteSeconds) {
        note->gameObject().SetActive(false);
    }
}

void ShareButton::OnPointerDown() {
    GameStats::SoundPlayer::PlaySound(engine(), "Button");
    const auto code = replay::LastRunCode(engine().store());
    // Share is called only if a code exists; a missing code and a failed share both lead to
    // "ShareFailed".
    const bool shared = code && engine().platform().Share(*code, engine().log());
    if (!note) {
        return;
    }
    const char* key = !shared                        ? "ShareFailed"
                      : engine().platform().inPage() ? "ShareLinkCopied"
                                                     : "ShareCodeCopied";
    note->text = GameStats::MenuText(engine(), key);
    note->gameObject().SetActive(true);
    // Each press restarts the count, so a repeated share shows its note for the full time.
    shownFor_ = 0;
}

}  // namespace shell
