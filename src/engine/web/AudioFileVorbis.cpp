/*
 * Reads the format of an Ogg Vorbis file, or decodes it whole to interleaved 16-bit samples,
 * through libvorbisfile. Both public functions go through Open, which checks the stream and fills
 * in the format; the decoder it returns closes the file when it goes out of scope.
 */
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <memory>

#include "engine/AudioFile.h"

namespace engine {

namespace {

struct VorbisFileCloser {
    void operator()(OggVorbis_File* file) const {
        ov_clear(file);
        delete file;
    }
};
using VorbisFile = std::unique_ptr<OggVorbis_File, VorbisFileCloser>;

VorbisFile Open(const std::filesystem::path& file, AudioFileFormat& format, std::string& error) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        error = "cannot decode: cannot open the file";
        return nullptr;
    }
    auto vorbis = std::make_unique<OggVorbis_File>();
    // On success the decoder owns the file and closes it with ov_clear.
    if (ov_open_callbacks(in, vorbis.get(), nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(in);
        error = "cannot decode: not an Ogg Vorbis file";
        return nullptr;
    }
    // Only a decoder that opened gets the deleter that calls ov_clear; from here each return also
    // closes the file.
    VorbisFile opened(vorbis.release());
    const vorbis_info* info = ov_info(opened.get(), -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        error = "no audio channels";
        return nullptr;
    }
    format.channels = info->channels;
    format.sampleRate = int(info->rate);
    const ogg_int64_t frames = ov_pcm_total(opened.get(), -1);
    // A negative total is an error code from the library and becomes 0 frames; decoding then
    // reserves nothing but still reads to the end.
    format.frames = frames > 0 ? std::int64_t(frames) : 0;
    return opened;
}

}  // namespace

bool ReadAudioFileFormat(const std::filesystem::path& file, AudioFileFormat& format,
                         std::string& error) {
    return Open(file, format, error) != nullptr;
}

bool DecodeAudioFilePcm(const std::filesystem::path& file, AudioFileFormat& format,
                        std::vector<short>& interleaved, std::string& error) {
    const VorbisFile vorbis = Open(file, format, error);
    if (!vorbis) {
        return false;
    }
    interleaved.clear();
    interleaved.reserve(std::size_t(format.frames) * std::size_t(format.channels));
    // Room for 4096 frames, 16384 bytes in stereo. ov_read may fill less of it, so the loop goes
    // on until it returns 0.
    std::vector<char> chunk(4096 * sizeof(short) * std::size_t(format.channels));
    for (int section = 0;;) {
        // Little-endian, 16-bit, signed: the layout of `short` here.
        const long bytes =
            ov_read(vorbis.get(), chunk.data(), int(chunk.size()), 0, 2, 1, &section);
        if (bytes == 0) {
            return true;
        }
        if (bytes < 0) {
            error = "cannot decode: a damaged Ogg Vorbis stream";
            return false;
        }
        // The byte count covers all channels: 4096 bytes are 2048 shorts, or 1024 stereo frames.
        const auto* samples = reinterpret_cast<const short*>(chunk.data());
        interleaved.insert(interleaved.end(), samples, samples + bytes / long(sizeof(short)));
    }
}

}  // namespace engine
