#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

struct OggVorbisInfo {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
};

// The format and length of an Ogg Vorbis file from its first page and the granule position of
// its last one, reading a few kilobytes: opening the decoder costs half a millisecond a file.
// False when the file is not plainly one Ogg Vorbis stream (the caller asks the decoder).
bool ReadOggVorbisInfo(const std::filesystem::path& file, OggVorbisInfo& info);

}  // namespace engine
