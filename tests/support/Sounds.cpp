/*
 * Records what the engine starts playing and writes silent clips for it to play. A start goes to
 * the wrapped output first, because the voice it returns is the key for the records. The journal
 * checks work on a list already taken, so one list can serve several of them.
 */
#include "support/Sounds.h"

#include <sndfile.h>

#include <algorithm>

namespace support {

RecordingAudio::Voice RecordingAudio::Play(const engine::AudioClip& clip, float volume, bool loop,
                                           float offset) {
    const Voice voice = inner_->Play(clip, volume, loop, offset);
    starts.push_back({clip.name, clip.path, offset, voice, volume});
    volumes[voice] = volume;
    return voice;
}

std::size_t RecordingAudio::playing() const {
    // Play only appends to `starts`, so voices that have ended are left out here by asking the
    // output.
    return std::size_t(std::count_if(starts.begin(), starts.end(),
                                     [this](const Start& s) { return IsPlaying(s.voice); }));
}

std::vector<std::string> TakeSounds(engine::Engine& engine) {
    return engine.audio().TakeJournal();
}

bool Played(const std::vector<std::string>& sounds, std::string_view name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

int Count(const std::vector<std::string>& sounds, std::string_view name) {
    return int(std::count(sounds.begin(), sounds.end(), name));
}

bool WriteSilentWav(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = 8000;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        return false;
    }
    // 8000 mono samples at 8000 Hz make the one second.
    const std::vector<short> samples(8000, 0);
    sf_writef_short(out, samples.data(), sf_count_t(samples.size()));
    return sf_close(out) == 0;
}

}  // namespace support
