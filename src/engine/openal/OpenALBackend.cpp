#include "engine/openal/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/AudioDecode.h"
#include "engine/Backends.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {

namespace {

struct DeviceCloser {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
struct ContextDestroyer {
    void operator()(ALCcontext* context) const {
        if (alcGetCurrentContext() == context) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context);
    }
};
using DevicePtr = std::unique_ptr<ALCdevice, DeviceCloser>;
using ContextPtr = std::unique_ptr<ALCcontext, ContextDestroyer>;

// The PCM of sounds not held in memory is decoded when they play and kept only in OpenAL's
// buffers: those of sounding sources, and the most recently played others up to kKeptBytes
// (the short effects, heard again and again, stay; a voice line heard once goes).
constexpr std::size_t kKeptBytes = std::size_t(1) << 20;

// A device mixes silence on its own thread while nothing plays: after this many silent frames
// it is paused (where OpenAL offers that), and resumed by the next sound.
constexpr int kSilentFramesBeforePause = 30;

// ALC_SOFT_pause_device, looked up at run time: an OpenAL without it (a browser's) runs on.
struct DevicePause {
    using Call = void(ALC_APIENTRY*)(ALCdevice*);
    Call pause = nullptr;
    Call resume = nullptr;

    static DevicePause For(ALCdevice* device) {
        DevicePause calls;
        if (device && alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
            calls.pause = reinterpret_cast<Call>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
            calls.resume = reinterpret_cast<Call>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
        }
        if (!calls.pause || !calls.resume) {
            calls = {};
        }
        return calls;
    }
};

// A fixed pool of sources; a clip's buffer is made on its first play.
class OpenALAudioBackend final : public AudioBackend {
public:
    // `pausable`: a device that plays by itself (not a loopback device, which mixes only when
    // asked) is paused while silent.
    OpenALAudioBackend(DevicePtr device, ContextPtr context, bool pausable)
        : device_(std::move(device)),
          context_(std::move(context)),
          pause_(pausable ? DevicePause::For(device_.get()) : DevicePause{}) {
        alcMakeContextCurrent(context_.get());
        alGenSources(ALsizei(kSources), sources_.data());
        for (ALuint source : sources_) {
            // Sound is not positional: every source sits on the listener.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0, 0, 0);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        }
        buffers_.reserve(256);
    }

    ~OpenALAudioBackend() override {
        Wake();
        alSourceStopv(ALsizei(kSources), sources_.data());
        for (ALuint source : sources_) {
            alSourcei(source, AL_BUFFER, 0);
        }
        alDeleteSources(ALsizei(kSources), sources_.data());
        for (const auto& [clip, kept] : buffers_) {
            alDeleteBuffers(1, &kept.buffer);
        }
    }

    ALCdevice* device() const { return device_.get(); }

    Voice Play(const AudioClip& clip, float volume, bool loop, float offsetSeconds) override {
        const float length = clip.length();
        if (length <= 0 || (!loop && offsetSeconds >= length)) {
            return -1;  // nothing left to hear
        }
        offsetSeconds = std::fmod(std::max(offsetSeconds, 0.0f), length);
        const ALuint buffer = BufferFor(clip);
        if (buffer == 0) {
            return -1;
        }
        const int slot = FreeSlot();
        if (slot < 0) {
            return -1;
        }
        Wake();
        const ALuint source = sources_[std::size_t(slot)];
        alSourceRewind(source);
        alSourcei(source, AL_BUFFER, ALint(buffer));
        attached_[std::size_t(slot)] = &clip;
        alSourcef(source, AL_GAIN, volume);
        alSource3f(source, AL_POSITION, 0, 0, 0);  // a pan is the start's own
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        if (offsetSeconds > 0) {
            alSourcef(source, AL_SEC_OFFSET, offsetSeconds);
        }
        alSourcePlay(source);
        return Encode(slot, ++generations_[std::size_t(slot)]);
    }

    void Stop(Voice voice) override {
        if (const int slot = SlotOf(voice); slot >= 0) {
            alSourceStop(sources_[std::size_t(slot)]);
        }
    }

    void SetVolume(Voice voice, float volume) override {
        if (const int slot = SlotOf(voice); slot >= 0) {
            alSourcef(sources_[std::size_t(slot)], AL_GAIN, volume);
        }
    }

    // The source moves round the listener on a unit circle: the mixer's panning keeps the
    // loudness the same at every angle, and a mono source off centre still reaches both ears.
    void SetPan(Voice voice, float pan) override {
        if (const int slot = SlotOf(voice); slot >= 0) {
            const float angle = std::clamp(pan, -1.0f, 1.0f) * std::numbers::pi_v<float> / 2;
            alSource3f(sources_[std::size_t(slot)], AL_POSITION, std::sin(angle), 0,
                       -std::cos(angle));
        }
    }

    bool IsPlaying(Voice voice) const override {
        const int slot = SlotOf(voice);
        return slot >= 0 && Playing(sources_[std::size_t(slot)]);
    }

    float Position(Voice voice) const override {
        const int slot = SlotOf(voice);
        if (slot < 0 || !Playing(sources_[std::size_t(slot)])) {
            return 0;
        }
        ALfloat seconds = 0;
        alGetSourcef(sources_[std::size_t(slot)], AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    void SetListenerVolume(float volume) override { alListenerf(AL_GAIN, volume); }

    // Finished sources are taken again by FreeSlot; a device silent for a while is paused.
    void Update() override {
        if (!pause_.pause || paused_) {
            return;
        }
        const bool sounding = std::any_of(sources_.begin(), sources_.end(), Playing);
        silentFrames_ = sounding ? 0 : silentFrames_ + 1;
        if (silentFrames_ >= kSilentFramesBeforePause) {
            pause_.pause(device_.get());
            paused_ = true;
        }
    }

    void SetLog(Log& log) override { log_ = &log; }
    bool sounding() const override {
        return !paused_ && std::any_of(sources_.begin(), sources_.end(), Playing);
    }

    bool paused() const { return paused_; }

private:
    static constexpr std::size_t kSources = 32;

    void Wake() {
        silentFrames_ = 0;
        if (paused_) {
            pause_.resume(device_.get());
            paused_ = false;
        }
    }

    static bool Playing(ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    static Voice Encode(int slot, int generation) {
        return Voice((generation % (1 << 20)) * int(kSources) + slot);
    }

    int SlotOf(Voice voice) const {
        if (voice < 0) {
            return -1;
        }
        const int slot = voice % int(kSources);
        return Encode(slot, generations_[std::size_t(slot)]) == voice ? slot : -1;
    }

    int FreeSlot() const {
        for (std::size_t i = 0; i < kSources; ++i) {
            if (!Playing(sources_[i])) {
                return int(i);
            }
        }
        return -1;
    }

    ALuint BufferFor(const AudioClip& clip) {
        ++uses_;
        if (auto it = buffers_.find(&clip); it != buffers_.end()) {
            it->second.lastUse = uses_;
            return it->second.buffer;
        }
        Kept kept{0, 0, uses_};
        const ALenum format = clip.channels == 1   ? AL_FORMAT_MONO16
                              : clip.channels == 2 ? AL_FORMAT_STEREO16
                                                   : 0;
        std::string error;
        const std::vector<short>* samples =
            format != 0 ? ClipSamples(clip, scratch_, error) : nullptr;
        if (!samples && log_) {
            // The file changed since its load; the sound stays silent, said once.
            log_->Error("audio: " + clip.file.string() + ": " + error);
        }
        if (samples && !samples->empty() && clip.sampleRate > 0) {
            alGetError();
            alGenBuffers(1, &kept.buffer);
            kept.bytes = samples->size() * sizeof(short);
            alBufferData(kept.buffer, format, samples->data(), ALsizei(kept.bytes),
                         clip.sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &kept.buffer);
                kept = {0, 0, uses_};
            }
        }
        // OpenAL holds its own copy.
        std::vector<short>().swap(scratch_);
        // Unplayable clips are remembered too, so they are not retried on every play.
        buffers_.emplace(&clip, kept);
        keptBytes_ += kept.bytes;
        Trim(&clip);
        return kept.buffer;
    }

    // Deletes the least recently played buffers no sounding source holds until the rest fit
    // in kKeptBytes; `wanted` is about to play.
    void Trim(const AudioClip* wanted) {
        while (keptBytes_ > kKeptBytes) {
            auto oldest = buffers_.end();
            for (auto it = buffers_.begin(); it != buffers_.end(); ++it) {
                if (it->first != wanted && it->second.buffer != 0 && !Sounding(it->first) &&
                    (oldest == buffers_.end() || it->second.lastUse < oldest->second.lastUse)) {
                    oldest = it;
                }
            }
            if (oldest == buffers_.end()) {
                return;
            }
            Detach(oldest->first);
            alDeleteBuffers(1, &oldest->second.buffer);
            keptBytes_ -= oldest->second.bytes;
            buffers_.erase(oldest);
        }
    }

    bool Sounding(const AudioClip* clip) const {
        for (std::size_t i = 0; i < kSources; ++i) {
            if (attached_[i] == clip && Playing(sources_[i])) {
                return true;
            }
        }
        return false;
    }

    // A buffer still attached to a stopped source cannot be deleted.
    void Detach(const AudioClip* clip) {
        for (std::size_t i = 0; i < kSources; ++i) {
            if (attached_[i] == clip) {
                alSourcei(sources_[i], AL_BUFFER, 0);
                attached_[i] = nullptr;
            }
        }
    }

    struct Kept {
        ALuint buffer;
        std::size_t bytes;
        std::uint64_t lastUse;
    };

    DevicePtr device_;
    ContextPtr context_;
    std::array<ALuint, kSources> sources_{};
    std::array<int, kSources> generations_{};
    std::array<const AudioClip*, kSources> attached_{};  // whose buffer each source holds
    std::unordered_map<const AudioClip*, Kept> buffers_;
    std::size_t keptBytes_ = 0;
    std::uint64_t uses_ = 0;
    std::vector<short> scratch_;
    DevicePause pause_;
    bool paused_ = false;
    int silentFrames_ = 0;
    Log* log_ = nullptr;  // the engine's
};

}  // namespace

std::unique_ptr<AudioBackend> MakeOpenALAudioBackend(Log& log) {
    DevicePtr device(alcOpenDevice(nullptr));
    ContextPtr context(device ? alcCreateContext(device.get(), nullptr) : nullptr);
    if (!context) {
        log.Warning("audio: no output device, running silent");
        return nullptr;
    }
    return std::make_unique<OpenALAudioBackend>(std::move(device), std::move(context), true);
}

std::optional<LoopbackAudio> MakeOpenALLoopbackAudio(int sampleRate, Log& log) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        log.Warning("audio: OpenAL has no loopback devices");
        return std::nullopt;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !renderSamples) {
        log.Warning("audio: OpenAL loopback functions missing");
        return std::nullopt;
    }
    DevicePtr device(openLoopback(nullptr));
    // clang-format off
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_FREQUENCY, sampleRate,
        ALC_HRTF_SOFT, ALC_FALSE,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        0};
    // clang-format on
    ContextPtr context(device ? alcCreateContext(device.get(), attributes) : nullptr);
    if (!context) {
        log.Warning("audio: OpenAL loopback device refused float stereo");
        return std::nullopt;
    }
    auto backend =
        std::make_unique<OpenALAudioBackend>(std::move(device), std::move(context), false);
    ALCdevice* raw = backend->device();
    LoopbackAudio loopback;
    loopback.render = [raw, renderSamples](float* out, int frames) {
        renderSamples(raw, out, frames);
    };
    loopback.backend = std::move(backend);
    return loopback;
}

}  // namespace engine
