#pragma once
// OpenAL Soft output: the default device for the game, a loopback device for tests that
// listen to what is mixed.

#include <functional>
#include <memory>
#include <optional>

#include "engine/Audio.h"

namespace engine {

class Log;

struct LoopbackAudio {
    std::unique_ptr<AudioBackend> backend;
    // Mixes the next `frames` stereo frames (2 × frames interleaved 16-bit values) into `out`.
    // Valid while `backend` lives.
    std::function<void(short* out, int frames)> render;
};

// Null when OpenAL Soft offers no loopback devices (the reason goes to the log).
std::optional<LoopbackAudio> MakeOpenALLoopbackAudio(int sampleRate, Log& log);

}  // namespace engine
