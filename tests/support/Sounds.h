#pragma once
// What a test hears: an audio output that records every start, the engine's journal of the
// sounds played, and short silent clips to write into a test's assets.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Backends.h"
#include "engine/Engine.h"

namespace support {

// The null output, plus a record of every start.
class RecordingAudio : public engine::AudioBackend {
public:
    struct Start {
        std::string clip;  // the clip's file stem
        std::string path;  // its file below the assets
        float offset;
        Voice voice;
        float volume = 1;  // as started
    };
    std::vector<Start> starts;
    std::map<Voice, float> volumes;  // the last volume each voice was given, from its start
    std::map<Voice, float> pans;     // the voices started off centre

    Voice Play(const engine::AudioClip& clip, float volume, bool loop, float offset) override;
    void Stop(Voice voice) override { inner_->Stop(voice); }
    void SetVolume(Voice voice, float volume) override {
        volumes[voice] = volume;
        inner_->SetVolume(voice, volume);
    }
    void SetPan(Voice voice, float pan) override { pans[voice] = pan; }
    bool IsPlaying(Voice voice) const override { return inner_->IsPlaying(voice); }
    float Position(Voice voice) const override { return inner_->Position(voice); }
    void SetListenerVolume(float volume) override { inner_->SetListenerVolume(volume); }
    void Update() override { inner_->Update(); }

    // How many of the voices started are playing still.
    std::size_t playing() const;

private:
    std::unique_ptr<engine::AudioBackend> inner_ = engine::MakeNullAudioBackend();
};

// The sounds played since the last call, by name (the driver's `sounds`).
std::vector<std::string> TakeSounds(engine::Engine& engine);
bool Played(const std::vector<std::string>& sounds, std::string_view name);
int Count(const std::vector<std::string>& sounds, std::string_view name);

// A one-second silent WAV; false when it could not be written.
bool WriteSilentWav(const std::filesystem::path& file);

}  // namespace support
