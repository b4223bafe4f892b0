#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A sound file as its decoding library reads it: its own channel count, rate and length. The
// desktop reads every format libsndfile knows (AudioFileSndfile.cpp); the page, whose sounds are
// all Ogg Vorbis, only that (web/AudioFileVorbis.cpp), without the encoders and other formats
// libsndfile would bring into its download.
struct AudioFileFormat {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;  // 0 when the file does not say
};

// The format alone; on failure `error` says why.
bool ReadAudioFileFormat(const std::filesystem::path& file, AudioFileFormat& format,
                         std::string& error);

// The whole file as 16-bit PCM, interleaved as the file has its channels.
bool DecodeAudioFilePcm(const std::filesystem::path& file, AudioFileFormat& format,
                        std::vector<short>& interleaved, std::string& error);

}  // namespace engine
