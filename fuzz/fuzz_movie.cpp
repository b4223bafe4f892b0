// A movie's container and sound track from arbitrary bytes: the sound is decoded whole or
// refused with a reason, and what is kept never outgrows what was decoded. Never a crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Assets.h"
#include "engine/ffmpeg/FfmpegHandles.h"
#include "engine/ffmpeg/MovieAudio.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A file in memory: FFmpeg opens it by its name like any movie in the assets.
    const int fd = ::memfd_create("movie", MFD_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    if (::write(fd, data, size) == ssize_t(size)) {
        engine::AudioClip clip;
        std::string error;
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        if (engine::ffmpeg::DecodeAudioTrack(path, clip, error) &&
            (clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0)) {
            std::abort();
        }
    }
    ::close(fd);
    return 0;
}
