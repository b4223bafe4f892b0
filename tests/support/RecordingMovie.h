#pragma once
// A movie player that only records what it was asked to play, and ends at once.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Movie.h"

namespace support {

class RecordingMovie : public engine::MoviePlayer {
public:
    std::vector<std::string> played;
    engine::Color background;
    void Play(std::string_view file, engine::Color bg) override {
        played.emplace_back(file);
        background = bg;
    }
    bool isPlaying() const override { return false; }
    void Advance(float) override {}
    long framesShown() const override { return 0; }
};

}  // namespace support
