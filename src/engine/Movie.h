#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// The full-screen movie: while it plays, scene frames stop (no updates, clocks held), frames
// are letterboxed on the background colour and its sound goes through the audio layer. There
// is no control and no skipping. A missing or broken file logs an error and counts as ended.
class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;
    virtual void Play(std::string_view file, Color background) = 0;  // under assets/movies
    virtual bool isPlaying() const = 0;
    // One engine frame of realDelta seconds: decode and present what is due.
    virtual void Advance(float realDelta) = 0;
    virtual long framesShown() const = 0;
};

}  // namespace engine
