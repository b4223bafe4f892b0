/*
 * Runs one movie at a time from its file to its last picture. Play clears the previous movie,
 * decodes the whole sound track, opens the video stream and decodes one picture ahead. Advance
 * then adds each delta to clock_, moves due pictures from next_ to shown_, converts the newest and
 * decodes on. The end of a movie and its failure both go through Finish, which frees the decoding
 * state but leaves the voice sounding.
 */
#include "engine/ffmpeg/FfmpegMoviePlayer.h"

#include "engine/Log.h"
#include "engine/MovieModule.h"
#include "engine/ffmpeg/MovieAudio.h"

namespace engine::ffmpeg {

FfmpegMoviePlayer::FfmpegMoviePlayer(Audio& audio, Log& log, std::filesystem::path moviesFolder)
    : audio_(audio), log_(log), folder_(std::move(moviesFolder)) {
    // This level is global to the process, so it holds for the sound decoding too.
    av_log_set_level(AV_LOG_ERROR);
}

// The voice stops before its clip is forgotten, and both happen while sound_ still exists, since
// members are destroyed only after this body.
FfmpegMoviePlayer::~FfmpegMoviePlayer() {
    if (voice_ >= 0) {
        audio_.backend().Stop(voice_);
    }
    // The device's copy of the sound is keyed by the clip, which goes with the player.
    audio_.backend().Forget(sound_);
}

void FfmpegMoviePlayer::Fail(const std::string& reason) {
    log_.Error("movie " + file_ + ": " + reason);
    Finish();
}

// Can be called with nothing open, as Play does. Clearing playing_ makes currentFrame return null,
// so nobody is handed frame_ once its pixels are freed.
void FfmpegMoviePlayer::Finish() {
    playing_ = false;
    format_.reset();
    codec_.reset();
    scaler_.reset();
    packet_.reset();
    next_.reset();
    shown_.reset();
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<unsigned char>().swap(rgba_);
    hasNext_ = false;
}

// On false some handles may already be filled; Play answers with Fail, which releases them.
bool FfmpegMoviePlayer::Open(const std::string& path, std::string& error) {
    if (!OpenInput(path, format_, error) ||
        !OpenDecoder(*format_, AVMEDIA_TYPE_VIDEO, codec_, stream_, error)) {
        return false;
    }
    const AVStream& stream = *format_->streams[stream_];
    timeBase_ = av_q2d(stream.time_base);
    // Subtracted from each timestamp so that the movie begins at 0: a start of 9000 in units of
    // 1/90000 s is 0.1 s.
    startTime_ = stream.start_time != AV_NOPTS_VALUE ? double(stream.start_time) * timeBase_ : 0;
    const AVRational rate = av_guess_frame_rate(format_.get(), format_->streams[stream_], nullptr);
    // The inverse of the rate: 30000/1001 pictures a second give about 0.0334 s each. An unknown
    // rate counts as 25 a second.
    frameDuration_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25;
    const int w = codec_->width, h = codec_->height;
    if (w <= 0 || h <= 0) {
        error = "no picture size";
        return false;
    }
    packet_.reset(av_packet_alloc());
    next_.reset(av_frame_alloc());
    shown_.reset(av_frame_alloc());
    if (!packet_ || !next_ || !shown_) {
        error = "out of memory";
        return false;
    }
    // Sized once, 640 x 360 taking 921600 bytes with a pitch of 2560. Convert scales to this size
    // even if a later picture differs, so its writes stay inside.
    rgba_.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    frame_.width = w;
    frame_.height = h;
    frame_.pitch = w * 4;
    // Stays null until Advance converts a picture, so currentFrame can return a frame without
    // pixels just after Play.
    frame_.rgba = nullptr;
    return true;
}

void FfmpegMoviePlayer::Play(std::string_view file, Color background) {
    if (voice_ >= 0) {
        audio_.backend().Stop(voice_);
        voice_ = -1;
    }
    Finish();
    file_ = std::string(file);
    frame_ = MovieFrame{};
    frame_.background = background;
    clock_ = 0;
    lastTime_ = -1;
    streamEnded_ = false;
    playing_ = true;
    const std::filesystem::path path = folder_ / file_;
    if (!std::filesystem::is_regular_file(path)) {
        Fail("no such file " + path.string());
        return;
    }
    // The sound first: reading the file's streams decodes a few pictures with a decoder of its
    // own, and that one is gone before the pictures' decoder fills its buffers.
    sound_ = AudioClip{};
    sound_.path = "movies/" + file_;
    sound_.name = path.stem().string();
    std::string soundError;
    const bool sounded = DecodeAudioTrack(path.string(), sound_, soundError);
    std::string error;
    if (!Open(path.string(), error)) {
        Fail(error);
        return;
    }
    // The first picture must exist for the file to count as a movie.
    if (!DecodeNext()) {
        Fail("no picture could be decoded");
        return;
    }
    // Started only once a picture is decoded, so a file that fails makes no sound. Without a
    // usable track the movie plays on silently.
    if (sounded) {
        voice_ = audio_.backend().Play(sound_, 1.0f, false, 0);
    } else {
        log_.Debug("movie " + file_ + ": silent (" + soundError + ")");
    }
}

// Asks the decoder for a picture first and feeds it a packet only when it wants more input, since
// a packet may yield no picture or several.
bool FfmpegMoviePlayer::DecodeNext() {
    hasNext_ = false;
    for (;;) {
        const int r = avcodec_receive_frame(codec_.get(), next_.get());
        if (r == 0) {
            const int64_t pts = next_->best_effort_timestamp;
            nextTime_ = pts != AV_NOPTS_VALUE ? double(pts) * timeBase_ - startTime_
                                              : lastTime_ + frameDuration_;
            hasNext_ = true;
            return true;
        }
        if (r == AVERROR_EOF) {
            return false;
        }
        if (r != AVERROR(EAGAIN)) {
            log_.Error("movie " + file_ + ": " + ErrorText(r));
            return false;
        }
        if (streamEnded_) {
            return false;
        }
        // A read error ends the stream just as the end of the file does.
        if (av_read_frame(format_.get(), packet_.get()) < 0) {
            streamEnded_ = true;
            avcodec_send_packet(codec_.get(), nullptr);  // flush the decoder's delayed pictures
            continue;
        }
        if (packet_->stream_index == stream_) {
            // A damaged packet costs its pictures; decoding goes on with the next one.
            avcodec_send_packet(codec_.get(), packet_.get());
        }
        av_packet_unref(packet_.get());
    }
}

bool FfmpegMoviePlayer::Convert(const AVFrame& picture) {
    // FFmpeg either returns the old context or frees it, so the handle must let go of it first;
    // otherwise it would be freed twice.
    scaler_.reset(sws_getCachedContext(scaler_.release(), picture.width, picture.height,
                                       AVPixelFormat(picture.format), frame_.width, frame_.height,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) {
        log_.Error("movie " + file_ + ": cannot convert its pictures");
        return false;
    }
    uint8_t* planes[1] = {rgba_.data()};
    const int pitches[1] = {frame_.pitch};
    sws_scale(scaler_.get(), picture.data, picture.linesize, 0, picture.height, planes, pitches);
    return true;
}

void FfmpegMoviePlayer::Advance(float realDelta) {
    if (!playing_) {
        return;
    }
    clock_ += double(realDelta);
    // Only the latest due picture is converted; pictures overtaken in a long frame are dropped.
    bool due = false;
    while (hasNext_ && nextTime_ <= clock_) {
        // The move overwrites its target without freeing it, so the old picture is released first;
        // next_ is left blank for DecodeNext.
        av_frame_unref(shown_.get());
        av_frame_move_ref(shown_.get(), next_.get());
        lastTime_ = nextTime_;
        due = true;
        DecodeNext();
    }
    if (due) {
        if (!Convert(*shown_)) {
            Finish();
            return;
        }
        frame_.rgba = rgba_.data();
        ++frame_.serial;
        ++framesShown_;
    }
    // The last picture keeps its full duration: shown at 1.96 with 0.04 per picture, the movie
    // ends at 2.00.
    if (!hasNext_ && clock_ >= lastTime_ + frameDuration_) {
        Finish();
    }
}

}  // namespace engine::ffmpeg

// The module's one entry point (see MovieModule.h); the caller owns the player.
extern "C" __attribute__((visibility("default"))) engine::MoviePlayer* eggchute_make_movie_player(
    engine::Audio* audio, engine::Log* log, const char* moviesFolder) {
    // Both pointers are dereferenced here and kept as references, so neither may be null; the
    // folder's text is copied.
    return new engine::ffmpeg::FfmpegMoviePlayer(*audio, *log, moviesFolder);
}
