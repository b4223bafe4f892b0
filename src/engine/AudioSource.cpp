/*
 * Plays a component's clip on one main voice and overlapping one-shots on voices of their own.
 * Calls reach the backend through the component's world, and without an engine nothing sounds.
 * Play consumes the offset left by SetTime; for a looping clip still pending it hands the source
 * to Audio, which calls SetTime and Play again later. Volumes multiply: the source's, its group's
 * and, for a one-shot, its scale.
 */
#include <algorithm>
#include <utility>

#include "engine/Audio.h"
#include "engine/Services.h"

namespace engine {

namespace {

AudioBackend* Output(const Services* services) {
    return services ? &services->audio().backend() : nullptr;
}

}  // namespace

// Voices, one-shots and the wait keep their defaults; a copied voice id would let the copy stop
// the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      group(other.group),
      pan(other.pan) {}

float AudioSource::GroupGain() const {
    const Services* services = context();
    return services ? services->audio().groupVolume(group) : 1.0f;
}

bool AudioSource::gainStale() const {
    return gain_ != GroupGain();
}

void AudioSource::Play() {
    AudioBackend* output = Output(context());
    if (!output) {
        return;
    }
    if (voice_ >= 0) {
        output->Stop(voice_);
        voice_ = -1;
    }
    // The offset serves one start: after SetTime(5) this Play begins at 5 seconds and the next at
    // 0.
    const float offset = std::exchange(startOffset_, 0.0f);
    gain_ = GroupGain();
    waiting_ = false;
    if (clip && clip->pending) {
        // A line or an effect past its moment is skipped; a loop plays once its clip comes.
        if (loop) {
            waitOffset_ = offset;
            context()->audio().StartWhenArrived(*this);
        }
        return;
    }
    if (clip) {
        voice_ = output->Play(*clip, volume * gain_, loop, offset);
        if (voice_ >= 0 && pan != 0) {
            output->SetPan(voice_, pan);
        }
    }
}

void AudioSource::Stop() {
    startOffset_ = 0;
    waiting_ = false;
    AudioBackend* output = Output(context());
    if (!output) {
        return;
    }
    if (voice_ >= 0) {
        output->Stop(voice_);
        voice_ = -1;
    }
    for (const OneShot& shot : oneShots_) {
        output->Stop(shot.voice);
    }
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipRef& shotClip, float volumeScale) {
    AudioBackend* output = Output(context());
    if (!output || !shotClip) {
        return;
    }
    // Finished shots are dropped here so that the list does not keep growing from call to call.
    std::erase_if(oneShots_,
                  [output](const OneShot& shot) { return !output->IsPlaying(shot.voice); });
    // Volume 0.5, scale 0.8 and group volume 0.5 start the shot at 0.2. The scale is stored with
    // the voice so that SetVolume can work this out again.
    const AudioBackend::Voice voice =
        output->Play(*shotClip, volume * volumeScale * GroupGain(), false, 0);
    if (voice >= 0) {
        if (pan != 0) {
            output->SetPan(voice, pan);
        }
        oneShots_.push_back({voice, volumeScale});
    }
}

bool AudioSource::isPlaying() const {
    const AudioBackend* output = Output(context());
    if (!output) {
        return false;
    }
    if (voice_ >= 0 && output->IsPlaying(voice_)) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [output](const OneShot& shot) { return output->IsPlaying(shot.voice); });
}

float AudioSource::time() const {
    const AudioBackend* output = Output(context());
    if (output && voice_ >= 0 && output->IsPlaying(voice_)) {
        return output->Position(voice_);
    }
    // With nothing sounding on the main voice, this is where the next Play starts.
    return startOffset_;
}

// The position also holds for the next Play; a sounding clip jumps there at once.
void AudioSource::SetTime(float seconds) {
    startOffset_ = std::max(seconds, 0.0f);
    AudioBackend* output = Output(context());
    if (output && clip && voice_ >= 0 && output->IsPlaying(voice_)) {
        output->Stop(voice_);
        // The backend interface has no seek, so the jump stops the voice and starts another.
        voice_ = output->Play(*clip, volume * gain_, loop, startOffset_);
    }
}

void AudioSource::SetVolume(float v) {
    volume = v;
    AudioBackend* output = Output(context());
    if (!output) {
        return;
    }
    gain_ = GroupGain();
    if (voice_ >= 0) {
        output->SetVolume(voice_, volume * gain_);
    }
    for (const OneShot& shot : oneShots_) {
        output->SetVolume(shot.voice, volume * shot.scale * gain_);
    }
}

void AudioSource::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // This also clears the wait, so a disabled source's loop does not start when its clip comes.
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
