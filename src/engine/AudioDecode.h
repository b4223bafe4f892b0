#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Assets.h"

namespace engine {

// Decodes an Ogg Vorbis or WAV file into 16-bit PCM (libsndfile). Sets channels, sampleRate,
// samples (and name when empty); on failure `error` says why, the caller adds the file.
bool DecodeAudioFile(const std::filesystem::path& file, AudioClip& clip, std::string& error);

// Reads only a file's format and length (channels, sampleRate, fileFrames, file; name when
// empty): about a twentieth of a decode, and no samples kept.
bool ReadAudioInfo(const std::filesystem::path& file, AudioClip& clip, std::string& error);

// The clip's PCM as DecodeAudioFile gives it: its own samples, or its file decoded into
// `scratch`. nullptr (with `error`) when the file no longer decodes.
const std::vector<short>* ClipSamples(const AudioClip& clip, std::vector<short>& scratch,
                                      std::string& error);

}  // namespace engine
