#include "engine/openal/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/Backends.h"
#include "engine/Log.h"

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

// A fixed pool of sources; every clip gets one buffer, made on its first play and kept until
// the backend goes (clips live in the asset cache for the whole run).
class OpenALAudioBackend final : public AudioBackend {
public:
    OpenALAudioBackend(DevicePtr device, ContextPtr context)
        : device_(std::move(device)), context_(std::move(context)) {
        alcMakeContextCurrent(context_.get());
        alGenSources(ALsizei(kSources), sources_.data());
        for (ALuint source : sources_) {
            // Sound is not positional: every source sits on the listener.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0, 0, 0);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        }
        buffers_.reserve(128);
    }

    ~OpenALAudioBackend() override {
        alSourceStopv(ALsizei(kSources), sources_.data());
        for (ALuint source : sources_) {
            alSourcei(source, AL_BUFFER, 0);
        }
        alDeleteSources(ALsizei(kSources), sources_.data());
        for (const auto& [clip, buffer] : buffers_) {
            alDeleteBuffers(1, &buffer);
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
        const ALuint source = sources_[std::size_t(slot)];
        alSourceRewind(source);
        alSourcei(source, AL_BUFFER, ALint(buffer));
        alSourcef(source, AL_GAIN, volume);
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

    // Finished sources are taken again by FreeSlot; nothing to collect per frame.
    void Update() override {}

private:
    static constexpr std::size_t kSources = 32;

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
        if (auto it = buffers_.find(&clip); it != buffers_.end()) {
            return it->second;
        }
        ALuint buffer = 0;
        const ALenum format = clip.channels == 1   ? AL_FORMAT_MONO16
                              : clip.channels == 2 ? AL_FORMAT_STEREO16
                                                   : 0;
        if (format != 0 && !clip.samples.empty() && clip.sampleRate > 0) {
            alGetError();
            alGenBuffers(1, &buffer);
            alBufferData(buffer, format, clip.samples.data(),
                         ALsizei(clip.samples.size() * sizeof(short)), clip.sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &buffer);
                buffer = 0;
            }
        }
        // Unplayable clips are remembered too, so they are not retried on every play.
        buffers_.emplace(&clip, buffer);
        return buffer;
    }

    DevicePtr device_;
    ContextPtr context_;
    std::array<ALuint, kSources> sources_{};
    std::array<int, kSources> generations_{};
    std::unordered_map<const AudioClip*, ALuint> buffers_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeOpenALAudioBackend(Log& log) {
    DevicePtr device(alcOpenDevice(nullptr));
    ContextPtr context(device ? alcCreateContext(device.get(), nullptr) : nullptr);
    if (!context) {
        log.Warning("audio: no output device, running silent");
        return nullptr;
    }
    return std::make_unique<OpenALAudioBackend>(std::move(device), std::move(context));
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
    auto backend = std::make_unique<OpenALAudioBackend>(std::move(device), std::move(context));
    ALCdevice* raw = backend->device();
    LoopbackAudio loopback;
    loopback.render = [raw, renderSamples](float* out, int frames) {
        renderSamples(raw, out, frames);
    };
    loopback.backend = std::move(backend);
    return loopback;
}

}  // namespace engine
