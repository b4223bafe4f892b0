#pragma once

#include <filesystem>
#include <string>

#include "engine/Assets.h"

namespace engine {

// Decodes an Ogg Vorbis or WAV file into 16-bit PCM (libsndfile). Sets channels, sampleRate,
// samples (and name when empty); on failure `error` says why, the caller adds the file.
bool DecodeAudioFile(const std::filesystem::path& file, AudioClip& clip, std::string& error);

}  // namespace engine
