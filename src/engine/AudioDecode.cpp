#include "engine/AudioDecode.h"

#include <sndfile.h>

#include <memory>
#include <vector>

namespace engine {

namespace {

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

bool DecodeAudioFile(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SoundFileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) {
        error = std::string("cannot decode: ") + sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = "no audio channels";
        return false;
    }
    std::vector<short> interleaved;
    if (info.frames > 0) {
        interleaved.reserve(std::size_t(info.frames) * std::size_t(info.channels));
    }
    std::vector<short> chunk(4096 * std::size_t(info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_short(sound.get(), chunk.data(), 4096);
        if (frames <= 0) {
            break;
        }
        interleaved.insert(interleaved.end(), chunk.begin(),
                           chunk.begin() + std::ptrdiff_t(frames * info.channels));
    }
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) {
        error = std::string("cannot decode: ") + sf_strerror(sound.get());
        return false;
    }

    clip.sampleRate = info.samplerate;
    if (info.channels <= 2) {
        clip.channels = info.channels;
        clip.samples = std::move(interleaved);
    } else {
        // The mixer takes mono or stereo; fold anything wider down to mono.
        const std::size_t width = std::size_t(info.channels);
        clip.channels = 1;
        clip.samples.resize(interleaved.size() / width);
        for (std::size_t frame = 0; frame < clip.samples.size(); ++frame) {
            int sum = 0;
            for (std::size_t c = 0; c < width; ++c) {
                sum += interleaved[frame * width + c];
            }
            clip.samples[frame] = short(sum / int(width));
        }
    }
    if (clip.name.empty()) {
        clip.name = file.stem().string();
    }
    return true;
}

}  // namespace engine
