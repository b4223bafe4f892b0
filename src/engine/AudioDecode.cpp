/*
 * Turns audio files into clips the mixer can take, either fully decoded or described by format and
 * length. Decode reads the PCM and folds wide files down, for both DecodeAudioFile and
 * ClipSamples. ReadAudioInfo records the path instead of samples, and ClipSamples later decodes
 * from that path on demand.
 */
#include "engine/AudioDecode.h"

#include <vector>

#include "engine/AudioFile.h"
#include "engine/OggInfo.h"

namespace engine {

namespace {

// The mixer takes mono or stereo; anything wider is folded down to mono.
int MixerChannels(int channels) {
    return channels <= 2 ? channels : 1;
}

bool Decode(const std::filesystem::path& file, AudioFileFormat& format, std::vector<short>& out,
            std::string& error) {
    std::vector<short> interleaved;
    if (!DecodeAudioFilePcm(file, format, interleaved, error)) {
        return false;
    }
    if (format.channels <= 2) {
        out = std::move(interleaved);
        return true;
    }
    const std::size_t width = std::size_t(format.channels);
    out.resize(interleaved.size() / width);
    for (std::size_t frame = 0; frame < out.size(); ++frame) {
        int sum = 0;
        for (std::size_t c = 0; c < width; ++c) {
            sum += interleaved[frame * width + c];
        }
        // The average brings the sum back into 16-bit range: six channels of 600, 0, 0, 0, 0, 0
        // give 100. Dividing by the unsigned width would turn a negative sum into a huge value.
        out[frame] = short(sum / int(width));
    }
    return true;
}

}  // namespace

bool DecodeAudioFile(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    AudioFileFormat format;
    // Decode writes to the samples only on success, so a failed file leaves the clip as it was.
    if (!Decode(file, format, clip.samples, error)) {
        return false;
    }
    clip.sampleRate = format.sampleRate;
    clip.channels = MixerChannels(format.channels);
    if (clip.name.empty()) {
        clip.name = file.stem().string();
    }
    return true;
}

bool ReadAudioInfo(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    if (OggVorbisInfo ogg; ReadOggVorbisInfo(file, ogg)) {
        clip.sampleRate = ogg.sampleRate;
        clip.channels = MixerChannels(ogg.channels);
        clip.fileFrames = ogg.frames;
    } else {
        AudioFileFormat format;
        if (!ReadAudioFileFormat(file, format, error)) {
            return false;
        }
        clip.sampleRate = format.sampleRate;
        clip.channels = MixerChannels(format.channels);
        clip.fileFrames = format.frames;
    }
    clip.file = file;
    if (clip.name.empty()) {
        clip.name = file.stem().string();
    }
    return true;
}

const std::vector<short>* ClipSamples(const AudioClip& clip, std::vector<short>& scratch,
                                      std::string& error) {
    // A clip without a file returns its own samples even when they are empty; that is not an
    // error.
    if (!clip.samples.empty() || clip.file.empty()) {
        return &clip.samples;
    }
    AudioFileFormat format;
    if (!Decode(clip.file, format, scratch, error)) {
        return nullptr;
    }
    // The result points into the caller's scratch, which must stay alive and unchanged while it is
    // used.
    return &scratch;
}

}  // namespace engine
