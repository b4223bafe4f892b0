/*
 * Reads sound files through libsndfile, either fully into 16-bit PCM or just for format and
 * length. Both ways report the channel count after folding, so a clip described first and decoded
 * later still matches its samples. Playback can ask for a clip's PCM without knowing whether it is
 * in memory or still in a file.
 */
#include "engine/AudioDecode.h"

#include <sndfile.h>

#include <memory>
#include <vector>

#include "engine/OggInfo.h"

namespace engine {

namespace {

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

SoundFile Open(const std::filesystem::path& file, SF_INFO& info, std::string& error) {
    // libsndfile expects a zeroed format when opening for reading.
    info = {};
    SoundFile sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) {
        // There is no handle after a failed open, so the error is fetched with a null one.
        error = std::string("cannot decode: ") + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = "no audio channels";
        return nullptr;
    }
    return sound;
}

// The mixer takes mono or stereo; anything wider is folded down to mono.
int MixerChannels(int channels) {
    // Must agree with Decode, which leaves up to two channels interleaved and averages the rest.
    return channels <= 2 ? channels : 1;
}

bool Decode(const std::filesystem::path& file, SF_INFO& info, std::vector<short>& out,
            std::string& error) {
    const SoundFile sound = Open(file, info, error);
    if (!sound) {
        return false;
    }
    std::vector<short> interleaved;
    // The header's frame count only sizes the reservation; the loop below decides how much is
    // really read.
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
    // A read of zero frames can mean the end or an error, so this check tells them apart. It comes
    // before out is written, which leaves the caller's buffer untouched on failure.
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) {
        error = std::string("cannot decode: ") + sf_strerror(sound.get());
        return false;
    }
    if (info.channels <= 2) {
        out = std::move(interleaved);
        return true;
    }
    const std::size_t width = std::size_t(info.channels);
    out.resize(interleaved.size() / width);
    for (std::size_t frame = 0; frame < out.size(); ++frame) {
        // Summed as int because several shorts can overflow a short. Six channels holding 600, 0,
        // 0, 0, 0, 0 become 100.
        int sum = 0;
        for (std::size_t c = 0; c < width; ++c) {
            sum += interleaved[frame * width + c];
        }
        out[frame] = short(sum / int(width));
    }
    return true;
}

}  // namespace

bool DecodeAudioFile(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    SF_INFO info;
    if (!Decode(file, info, clip.samples, error)) {
        return false;
    }
    clip.sampleRate = info.samplerate;
    clip.channels = MixerChannels(info.channels);
    if (clip.name.empty()) {
        clip.name = file.stem().string();
    }
    return true;
}

bool ReadAudioInfo(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    // An Ogg Vorbis file is described by its own reader; libsndfile is opened only when that one
    // declines.
    if (OggVorbisInfo ogg; ReadOggVorbisInfo(file, ogg)) {
        clip.sampleRate = ogg.sampleRate;
        clip.channels = MixerChannels(ogg.channels);
        clip.fileFrames = ogg.frames;
    } else {
        SF_INFO info;
        if (!Open(file, info, error)) {
            return false;
        }
        clip.sampleRate = info.samplerate;
        clip.channels = MixerChannels(info.channels);
        clip.fileFrames = info.frames > 0 ? std::int64_t(info.frames) : 0;
    }
    clip.file = file;
    if (clip.name.empty()) {
        clip.name = file.stem().string();
    }
    return true;
}

const std::vector<short>* ClipSamples(const AudioClip& clip, std::vector<short>& scratch,
                                      std::string& error) {
    // A clip with neither samples nor a file yields its empty vector, not nullptr. The result
    // points into clip or scratch, so both must outlive its use.
    if (!clip.samples.empty() || clip.file.empty()) {
        return &clip.samples;
    }
    SF_INFO info;
    if (!Decode(clip.file, info, scratch, error)) {
        return nullptr;
    }
    return &scratch;
}

}  // namespace engine
