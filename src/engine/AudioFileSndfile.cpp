/*
 * Reads sound files through libsndfile, either the format alone or the whole PCM. Both entry
 * points go through Open, which rejects a file without a usable channel count or rate, and
 * Describe, which copies the header values. The handle closes itself on each return path.
 */
#include <sndfile.h>

#include <memory>

#include "engine/AudioFile.h"

namespace engine {

namespace {

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

SoundFile Open(const std::filesystem::path& file, SF_INFO& info, std::string& error) {
    // libsndfile wants the format field zeroed before a file is opened for reading.
    info = {};
    SoundFile sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) {
        // With no handle to ask, a null argument gets the error of the failed open.
        error = std::string("cannot decode: ") + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = "no audio channels";
        return nullptr;
    }
    return sound;
}

void Describe(const SF_INFO& info, AudioFileFormat& format) {
    format.channels = info.channels;
    format.sampleRate = info.samplerate;
    format.frames = info.frames > 0 ? std::int64_t(info.frames) : 0;
}

}  // namespace

bool ReadAudioFileFormat(const std::filesystem::path& file, AudioFileFormat& format,
                         std::string& error) {
    SF_INFO info;
    if (!Open(file, info, error)) {
        return false;
    }
    Describe(info, format);
    return true;
}

bool DecodeAudioFilePcm(const std::filesystem::path& file, AudioFileFormat& format,
                        std::vector<short>& interleaved, std::string& error) {
    SF_INFO info;
    const SoundFile sound = Open(file, info, error);
    if (!sound) {
        return false;
    }
    Describe(info, format);
    interleaved.clear();
    if (info.frames > 0) {
        interleaved.reserve(std::size_t(info.frames) * std::size_t(info.channels));
    }
    // Blocks of 4096 frames are read until none come; the header's length serves just to reserve
    // space. Counts are in frames, so 100 stereo frames append 200 shorts.
    std::vector<short> chunk(4096 * std::size_t(info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_short(sound.get(), chunk.data(), 4096);
        if (frames <= 0) {
            break;
        }
        interleaved.insert(interleaved.end(), chunk.begin(),
                           chunk.begin() + std::ptrdiff_t(frames * info.channels));
    }
    // A read of no frames means the end or a failure; sf_error tells them apart.
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) {
        error = std::string("cannot decode: ") + sf_strerror(sound.get());
        return false;
    }
    return true;
}

}  // namespace engine
