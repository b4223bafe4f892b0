#pragma once

#include <string>

#include "engine/Assets.h"

namespace engine::ffmpeg {

// The whole sound track of a movie file as one clip: 16-bit interleaved PCM at the track's own
// rate, mono or stereo (more channels are mixed down to two). False with the reason when the
// file has no sound track or it cannot be decoded.
bool DecodeAudioTrack(const std::string& path, AudioClip& clip, std::string& error);

}  // namespace engine::ffmpeg
