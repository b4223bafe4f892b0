#pragma once
// Owning handles for the FFmpeg objects the movie player keeps.

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine::ffmpeg {

struct FfmpegDeleter {
    void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
    void operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
    void operator()(SwsContext* p) const { sws_freeContext(p); }
    void operator()(SwrContext* p) const { swr_free(&p); }
    void operator()(AVFrame* p) const { av_frame_free(&p); }
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

using FormatContext = std::unique_ptr<AVFormatContext, FfmpegDeleter>;
using CodecContext = std::unique_ptr<AVCodecContext, FfmpegDeleter>;
using ScaleContext = std::unique_ptr<SwsContext, FfmpegDeleter>;
using ResampleContext = std::unique_ptr<SwrContext, FfmpegDeleter>;
using Frame = std::unique_ptr<AVFrame, FfmpegDeleter>;
using Packet = std::unique_ptr<AVPacket, FfmpegDeleter>;

inline std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Opens a file and reads its stream table, of the streams of type `only` when one is given;
// false with the reason when it cannot.
bool OpenInput(const std::string& path, FormatContext& format, std::string& error,
               AVMediaType only = AVMEDIA_TYPE_UNKNOWN);

// A decoder for the best stream of that type; stream is its index. False with the reason.
bool OpenDecoder(AVFormatContext& format, AVMediaType type, CodecContext& codec, int& stream,
                 std::string& error);

}  // namespace engine::ffmpeg
