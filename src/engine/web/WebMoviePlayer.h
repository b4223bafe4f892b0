#pragma once

#include <filesystem>
#include <string>

#include "engine/Movie.h"

namespace engine {
class Audio;
class Log;
}  // namespace engine

namespace engine::web {

// Plays a movie in a <video> element laid over the canvas (movie_library.js): the browser
// decodes picture and sound, the engine polls the element once a frame and holds the scene
// until it ends. The sound plays at the listener volume of the moment it starts. A missing
// file, one the browser cannot play, or one that shows no new picture for kStallSeconds logs
// an error and counts as ended. The audio layer and the log must outlive the player.
class WebMoviePlayer : public MoviePlayer {
public:
    static constexpr float kStallSeconds = 10;

    WebMoviePlayer(Audio& audio, Log& log, std::filesystem::path moviesFolder);
    ~WebMoviePlayer() override;

    void Play(std::string_view file, Color background) override;
    bool isPlaying() const override { return playing_; }
    void Advance(float realDelta) override;
    long framesShown() const override { return framesShown_; }
    // The element draws itself: the scene behind it stays as it was.
    const MovieFrame* currentFrame() const override { return nullptr; }

private:
    void Fail(const std::string& reason);

    Audio& audio_;
    Log& log_;
    std::filesystem::path folder_;
    std::string file_;
    bool playing_ = false;
    long framesShown_ = 0;
    long elementFrames_ = 0;  // pictures the element has shown of the current movie
    float sinceNewPicture_ = 0;
};

}  // namespace engine::web
