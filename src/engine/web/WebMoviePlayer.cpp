#include "engine/web/WebMoviePlayer.h"

#include <array>

#include "engine/Audio.h"
#include "engine/Backends.h"
#include "engine/Log.h"

// The browser side, in movie_library.js.
extern "C" {
void eggchute_movie_play(const char* path, float red, float green, float blue, float volume);
// Pictures shown so far while the movie plays; kMovieEnded or kMovieFailed once it is over.
int eggchute_movie_poll();
// Why the last movie failed, as UTF-8 into `text` (at most `size` bytes with the terminator).
void eggchute_movie_error(char* text, int size);
void eggchute_movie_stop();
}

namespace engine::web {
namespace {

constexpr int kMovieEnded = -1;
constexpr int kMovieFailed = -2;

}  // namespace

WebMoviePlayer::WebMoviePlayer(Audio& audio, Log& log, std::filesystem::path moviesFolder)
    : audio_(audio), log_(log), folder_(std::move(moviesFolder)) {}

WebMoviePlayer::~WebMoviePlayer() {
    if (playing_) {
        eggchute_movie_stop();
    }
}

void WebMoviePlayer::Fail(const std::string& reason) {
    log_.Error("movie " + file_ + ": " + reason);
    if (playing_) {
        eggchute_movie_stop();
    }
    playing_ = false;
}

void WebMoviePlayer::Play(std::string_view file, Color background) {
    if (playing_) {
        eggchute_movie_stop();
        playing_ = false;
    }
    file_ = std::string(file);
    elementFrames_ = 0;
    sinceNewPicture_ = 0;
    // Not in the game's file system: the browser fetches it from the site, and a missing one
    // comes back as the element's error.
    const std::filesystem::path path = folder_ / file_;
    eggchute_movie_play(path.c_str(), background.r, background.g, background.b,
                        audio_.listenerVolume());
    playing_ = true;
}

void WebMoviePlayer::Advance(float realDelta) {
    if (!playing_) {
        return;
    }
    const int shown = eggchute_movie_poll();
    if (shown == kMovieEnded) {
        playing_ = false;
        return;
    }
    if (shown == kMovieFailed) {
        std::array<char, 256> why{};
        eggchute_movie_error(why.data(), int(why.size()));
        Fail(why.data());
        return;
    }
    if (shown > elementFrames_) {
        framesShown_ += shown - elementFrames_;
        elementFrames_ = shown;
        sinceNewPicture_ = 0;
        return;
    }
    // A browser that never starts the movie, or stalls in it, must not hold the game for good.
    sinceNewPicture_ += realDelta;
    if (sinceNewPicture_ >= kStallSeconds) {
        Fail("no new picture for " + std::to_string(int(kStallSeconds)) + " s");
    }
}

}  // namespace engine::web

namespace engine {

// On the web the browser's player stands where the desktop's FFmpeg module does: the engine's
// default movie factory makes it. There is no module to name.
std::unique_ptr<MoviePlayer> MakeFfmpegMoviePlayer(Audio& audio, Log& log,
                                                   std::filesystem::path moviesFolder,
                                                   std::filesystem::path /*module*/) {
    return std::make_unique<web::WebMoviePlayer>(audio, log, std::move(moviesFolder));
}

}  // namespace engine
