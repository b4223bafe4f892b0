// Records what a stretch of autoplayed play sounds like, through OpenAL Soft's loopback device,
// for measuring the mix (loudness, peaks, stereo) with ffmpeg's ebur128 and astats.
//
// Usage: record_play SCENE SECONDS OUT.wav [LANGUAGE]   e.g. record_play level_1 120 play.wav
// Writes 48 kHz stereo 32-bit float, unclipped: a sample at or past ±1 would clip on a device.
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "PlayingGame.h"
#include "engine/Log.h"
#include "engine/openal/OpenALBackend.h"

namespace {

constexpr int kRate = 48000;
constexpr int kFramesPerStep = kRate / 60;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: record_play SCENE SECONDS OUT.wav [LANGUAGE]\n";
        return 2;
    }
    const std::string scene = argv[1];
    const double seconds = std::atof(argv[2]);
    const std::string out = argv[3];
    const std::string language = argc > 4 ? argv[4] : "English";
    engine::Log log;
    auto loopback = engine::MakeOpenALLoopbackAudio(kRate, log);
    if (!loopback) {
        std::cerr << "record_play: no OpenAL loopback device\n";
        return 1;
    }
    auto render = loopback->render;
    bench::PlayingGame game(scene, 0, false, false, 1920, 1080, engine::sdl::Rasterizing::OnDraw,
                            std::move(loopback->backend), language);
    if (!game.started()) {
        std::cerr << "record_play: the game did not start\n";
        return 1;
    }
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(out.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::cerr << "record_play: cannot write " << out << ": " << sf_strerror(nullptr) << "\n";
        return 1;
    }
    std::vector<float> block(std::size_t(kFramesPerStep) * 2);
    long over = 0;
    const long steps = std::lround(seconds * 60);
    for (long step = 0; step < steps; ++step) {
        // The level's how-to panel waits for a tap; the autoplayer plays only the chutes.
        if (step % 60 == 30) {
            game.Tap("WhatToDo/No");
        }
        game.Frame();
        render(block.data(), kFramesPerStep);
        for (const float sample : block) {
            over += std::fabs(sample) >= 1.0f ? 1 : 0;
        }
        sf_writef_float(file, block.data(), kFramesPerStep);
    }
    sf_close(file);
    std::cout << "record_play: " << seconds << " s of " << scene << " to " << out << ", " << over
              << " samples at or past full scale\n";
    return 0;
}
