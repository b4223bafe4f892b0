#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

// The output device. OpenAL Soft in the game; a null backend headless and in tests.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    using Voice = int;  // a playing sound, -1 for none
    // The clip must outlive the backend (the asset cache keeps clips for the whole run): a
    // device backend keeps one buffer per clip.
    virtual Voice Play(const AudioClip& clip, float volume, bool loop, float offsetSeconds) = 0;
    virtual void Stop(Voice voice) = 0;
    // A clip about to be destroyed: its voices stop and its device buffer goes with it.
    virtual void Forget(const AudioClip& /*clip*/) {}
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Left -1 .. right 1 for a mono clip (a stereo one keeps its own image); 0 when started.
    virtual void SetPan(Voice /*voice*/, float /*pan*/) {}
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual float Position(Voice voice) const = 0;  // seconds into the clip
    virtual void SetListenerVolume(float volume) = 0;
    virtual void Update() = 0;  // once per frame: reclaim finished voices
    // Whether anything is heard now (a fade needs its frames); a device-less backend never is.
    virtual bool sounding() const { return false; }
    // Where a device backend reports a clip it cannot play: the engine hands it its own log.
    virtual void SetLog(Log& /*log*/) {}
    // Voice ids are never reused: a finished or stopped voice stays finished for its holder.
};

// What a source belongs to in the mix; each group has its own volume under the listener's.
enum class SoundGroup { Effects, Music, Voices };
inline constexpr std::size_t kSoundGroupCount = 3;

class AudioSource;

// Game-facing audio: the listener (master) volume, the volume of each group, and the journal
// of started effects and voices that the driver's `sounds` command prints.
class Audio {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio();
    AudioBackend& backend() { return *backend_; }
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    // 0..1; what starts after a change plays at the new volume, and a source that holds a long
    // clip takes it up through AudioSource::gainStale.
    float groupVolume(SoundGroup group) const { return groupVolumes_[std::size_t(group)]; }
    void SetGroupVolume(SoundGroup group, float volume);
    // Effects by name, voices as "voice:" + text.
    void Journal(std::string_view label);
    std::vector<std::string> TakeJournal();
    // A looping source asked to play a clip still pending starts when its clip comes.
    void StartWhenArrived(AudioSource& source);
    void StartArrived();  // the pending clips have come

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> waiting_;
    float listenerVolume_ = 1;
    std::array<float, kSoundGroupCount> groupVolumes_{1, 1, 1};
    std::vector<std::string> journal_;
};

// An audio source: Play restarts it from `time` (0 unless set since); PlayOneShot overlaps.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;  // its own, under its group's volume
    bool loop = false;
    bool playOnAwake = false;
    SoundGroup group = SoundGroup::Effects;
    // Where it sounds, left -1 .. right 1; taken at each start.
    float pan = 0;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
    bool isPlaying() const;  // its clip or one of its one-shots still sounds
    // Playback position in seconds; setting it before Play starts there (while playing, it
    // also jumps there at once).
    float time() const;
    void SetTime(float seconds);
    void SetVolume(float v);
    // Its group's volume changed since it was last applied: SetVolume applies it again.
    bool gainStale() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Copies are silent until played.
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

private:
    struct OneShot {
        AudioBackend::Voice voice;
        float scale;
    };
    float GroupGain() const;

    AudioBackend::Voice voice_ = -1;
    float gain_ = 1;  // the group volume it plays at
    std::vector<OneShot> oneShots_;
    float startOffset_ = 0;  // where the next Play starts: the time set since the last Play
    // Asked to loop a clip that has not come yet: it starts at `waitOffset_` when it comes.
    bool waiting_ = false;
    float waitOffset_ = 0;
    friend class Audio;
};

}  // namespace engine
