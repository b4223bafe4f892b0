#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// The picture a playing movie shows instead of the scene: RGBA bytes at the movie's own size,
// drawn letterboxed on `background` by the render backend.
struct MovieFrame {
    int width = 0, height = 0;
    int pitch = 0;                        // bytes per row
    const unsigned char* rgba = nullptr;  // nullptr until the first picture is due
    long serial = 0;                      // changes with every new picture
    Color background{0, 0, 0, 1};
};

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
    // While playing: what to draw instead of the scene (valid until the next Advance or Play);
    // nullptr when no movie plays.
    virtual const MovieFrame* currentFrame() const { return nullptr; }
};

}  // namespace engine
