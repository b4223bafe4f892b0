/*
 * Reads the saved volume as plain on or off and hands it to the audio listener.
 */
#include "shell/SavedVolume.h"

#include "engine/Audio.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "state/Stats.h"

namespace shell {

float SavedVolume(const engine::Store& store) {
    const float volume = store.GetFloat(GameStats::Keys::Volume, 1.0f);
    // Just an exact 0 is off: 0.5 and -1 both come back as 1.
    return volume == 0.0f ? 0.0f : 1.0f;
}

void ApplySavedVolume(engine::Services& engine) {
    engine.audio().SetListenerVolume(SavedVolume(engine.store()));
}

}  // namespace shell
