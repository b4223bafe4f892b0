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
    // Mixes the next `frames` stereo frames (2 × frames interleaved values, full scale ±1)
    // into `out`. Float output: no dither, no clipping, so silence is exactly 0. Valid while
    // `backend` lives.
    std::function<void(float* out, int frames)> render;
};

// Null when OpenAL Soft offers no loopback devices (the reason goes to the log).
std::optional<LoopbackAudio> MakeOpenALLoopbackAudio(int sampleRate, Log& log);

}  // namespace engine
