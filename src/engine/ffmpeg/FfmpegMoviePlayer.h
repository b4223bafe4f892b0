#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Movie.h"
#include "engine/ffmpeg/FfmpegHandles.h"

namespace engine {
class Log;
}

namespace engine::ffmpeg {

// Plays a movie file on FFmpeg: pictures are decoded at the movie's own rate, timed by the
// real deltas given to Advance, and converted to RGBA for the render backend; the sound track
// is decoded at Play and played as one clip through the audio backend. Headless runs decode
// through the same path. The audio layer must outlive the player.
class FfmpegMoviePlayer : public MoviePlayer {
public:
    FfmpegMoviePlayer(Audio& audio, Log& log, std::filesystem::path moviesFolder);
    ~FfmpegMoviePlayer() override;

    void Play(std::string_view file, Color background) override;
    bool isPlaying() const override { return playing_; }
    void Advance(float realDelta) override;
    long framesShown() const override { return framesShown_; }
    const MovieFrame* currentFrame() const override { return playing_ ? &frame_ : nullptr; }

    // Seconds of movie played so far.
    double clock() const { return clock_; }

private:
    bool Open(const std::string& path, std::string& error);
    // The next picture into next_ with its time; false at the end of the stream or on error.
    bool DecodeNext();
    bool Convert(const AVFrame& picture);
    void Finish();
    void Fail(const std::string& reason);

    Audio& audio_;
    Log& log_;
    std::filesystem::path folder_;
    std::string file_;

    FormatContext format_;
    CodecContext codec_;
    ScaleContext scaler_;
    Packet packet_;
    Frame next_;   // decoded, waiting for its time
    Frame shown_;  // the latest picture whose time has come
    int stream_ = -1;
    double timeBase_ = 0;
    double startTime_ = 0;
    double frameDuration_ = 1.0 / 25;
    bool hasNext_ = false;
    double nextTime_ = 0;
    double lastTime_ = -1;
    bool streamEnded_ = false;

    std::vector<unsigned char> rgba_;
    MovieFrame frame_;
    AudioClip sound_;
    AudioBackend::Voice voice_ = -1;
    double clock_ = 0;
    bool playing_ = false;
    long framesShown_ = 0;
};

}  // namespace engine::ffmpeg
