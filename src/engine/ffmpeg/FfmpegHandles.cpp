#include "engine/ffmpeg/FfmpegHandles.h"

namespace engine::ffmpeg {
namespace {
constexpr int kDecoderThreads = 1;
}  // namespace

bool OpenInput(const std::string& path, FormatContext& format, std::string& error,
               AVMediaType only) {
    AVFormatContext* raw = nullptr;
    if (int r = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); r < 0) {
        error = ErrorText(r);  // avformat_open_input frees the context itself
        return false;
    }
    format.reset(raw);
    if (only != AVMEDIA_TYPE_UNKNOWN) {
        // Reading the stream table decodes a little of every stream: the pictures' decoder
        // and its buffers are not wanted by a reader of the sound alone.
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            if (format->streams[i]->codecpar->codec_type != only) {
                format->streams[i]->discard = AVDISCARD_ALL;
            }
        }
    }
    if (int r = avformat_find_stream_info(format.get(), nullptr); r < 0) {
        error = ErrorText(r);
        return false;
    }
    return true;
}

bool OpenDecoder(AVFormatContext& format, AVMediaType type, CodecContext& codec, int& stream,
                 std::string& error) {
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(&format, type, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        error = std::string("no ") + av_get_media_type_string(type) + " stream";
        return false;
    }
    codec.reset(avcodec_alloc_context3(decoder));
    if (!codec) {
        error = "out of memory";
        return false;
    }
    if (int r = avcodec_parameters_to_context(codec.get(), format.streams[stream]->codecpar);
        r < 0) {
        error = ErrorText(r);
        return false;
    }
    // A few seconds of a small movie need no decoder thread per core: each frame thread holds
    // its own pictures (7 MB more at the peak on a 15-core machine); one decodes it in time.
    codec->thread_count = kDecoderThreads;
    if (int r = avcodec_open2(codec.get(), decoder, nullptr); r < 0) {
        error = ErrorText(r);
        return false;
    }
    return true;
}

}  // namespace engine::ffmpeg
