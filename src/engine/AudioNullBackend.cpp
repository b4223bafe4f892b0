/*
 * Simulates an output device with a fixed table of voices. Play claims a free slot and returns an
 * id made of the slot and its generation; later calls look the id up and ignore it once the voice
 * has ended or the slot has been taken again. Time moves only through Update, so a voice does not
 * end by itself unless that is called.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/Backends.h"

namespace engine {

namespace {

// Plays nothing, but keeps every voice on a clock of 1/60 s per Update, so positions and
// isPlaying behave as on a device in headless runs and tests.
class NullAudioBackend final : public AudioBackend {
public:
    Voice Play(const AudioClip& clip, float volume, bool loop, float offsetSeconds) override {
        const float length = clip.length();
        // Refusing an empty clip also keeps the fmod below from dividing by zero.
        if (length <= 0 || (!loop && offsetSeconds >= length)) {
            return -1;
        }
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            VoiceState& v = voices_[i];
            if (!v.playing) {
                // The new generation makes ids from the slot's earlier voices stale. The offset
                // wraps for loops: 5 s into a 2 s clip starts at 1 s.
                v = {true,
                     v.generation + 1,
                     std::fmod(std::max(offsetSeconds, 0.0f), length),
                     length,
                     loop,
                     volume};
                return Encode(i, v.generation);
            }
        }
        // All 64 slots are busy; no running voice is cut off to make room.
        return -1;
    }
    void Stop(Voice voice) override {
        if (VoiceState* v = Find(voice)) {
            v->playing = false;
        }
    }
    void SetVolume(Voice voice, float volume) override {
        if (VoiceState* v = Find(voice)) {
            v->volume = volume;
        }
    }
    bool IsPlaying(Voice voice) const override { return Find(voice) != nullptr; }
    float Position(Voice voice) const override {
        const VoiceState* v = Find(voice);
        return v ? v->position : 0;
    }
    void SetListenerVolume(float /*volume*/) override {}
    void Update() override {
        for (VoiceState& v : voices_) {
            if (!v.playing) {
                continue;
            }
            v.position += kFrame;
            if (v.position >= v.length) {
                if (v.loop) {
                    // Keeps the overshoot past the end, so a loop does not drift.
                    v.position = std::fmod(v.position, v.length);
                } else {
                    v.playing = false;
                }
            }
        }
    }

private:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kVoices = 64;
    struct VoiceState {
        bool playing = false;
        int generation = 0;
        float position = 0;
        float length = 0;
        bool loop = false;
        float volume = 1;
    };
    // Slot 3 in generation 2 gives 2 * 64 + 3 = 131, and 131 % 64 finds slot 3 again. The inner
    // modulo keeps the id below 2^26, within an int.
    static Voice Encode(std::size_t slot, int generation) {
        return Voice((generation % (1 << 20)) * kVoices + int(slot));
    }
    // If slot 3 is reused in generation 3, its id is 195, so a holder of 131 gets nullptr.
    const VoiceState* Find(Voice voice) const {
        if (voice < 0) {
            return nullptr;
        }
        const VoiceState& v = voices_[std::size_t(voice % kVoices)];
        return v.playing && Encode(std::size_t(voice % kVoices), v.generation) == voice ? &v
                                                                                        : nullptr;
    }
    VoiceState* Find(Voice voice) {
        return const_cast<VoiceState*>(std::as_const(*this).Find(voice));
    }

    std::array<VoiceState, kVoices> voices_{};
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() {
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
