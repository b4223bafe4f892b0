/*
 * Acts at Awake and leaves the audio source untouched on a Russian or Ukrainian device.
 */
#include "localization/DiasableReverse.h"

#include "engine/Audio.h"
#include "localization/Localization.h"

namespace localization {

void DiasableReverse::Awake() {
    if (GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()))) {
        return;
    }
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) {
        return;
    }
    if (!englishClip) {
        source->SetVolume(0);
        return;
    }
    // Read before Stop ends playback, so only a source that was already playing starts again with
    // the new clip.
    const bool playing = source->isPlaying();
    source->Stop();
    source->clip = englishClip;
    if (playing) {
        source->Play();
    }
}

}  // namespace localization
