/*
 * Decodes a file's best audio stream packet by packet and appends the result to the clip as 16-bit
 * samples. Each packet goes to the decoder, the frames it yields are drained through the
 * resampler, and at the end first the decoder and then the resampler are emptied, so the tail
 * lands in order.
 */
#include "engine/ffmpeg/MovieAudio.h"

#include <algorithm>

#include "engine/ffmpeg/FfmpegHandles.h"

namespace engine::ffmpeg {
namespace {

// Changes sample format and channel layout but not the rate. Open must succeed before Convert,
// which relies on the channel count Open stored in the clip.
class Resampler {
public:
    bool Open(const AVCodecContext& codec, AudioClip& clip, std::string& error) {
        // Six channels become 2, mono stays 1, and a count of 0 is taken as 1.
        clip.channels = std::clamp(codec.ch_layout.nb_channels, 1, 2);
        clip.sampleRate = codec.sample_rate;
        AVChannelLayout out{};
        av_channel_layout_default(&out, clip.channels);
        AVChannelLayout in{};
        av_channel_layout_copy(&in, &codec.ch_layout);
        // Such a layout has a count but no speaker positions; the default layout for that count
        // supplies them for the mix.
        if (in.order == AV_CHANNEL_ORDER_UNSPEC) {
            av_channel_layout_default(&in, in.nb_channels > 0 ? in.nb_channels : 1);
        }
        SwrContext* raw = nullptr;
        int r = swr_alloc_set_opts2(&raw, &out, AV_SAMPLE_FMT_S16, codec.sample_rate, &in,
                                    codec.sample_fmt, codec.sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        // Owned before the result is checked, so a failed swr_init frees it too.
        swr_.reset(raw);
        if (r < 0 || (r = swr_init(swr_.get())) < 0) {
            error = "resampler: " + ErrorText(r);
            return false;
        }
        return true;
    }

    // Appends the converted samples of `frame` (nullptr: what the resampler still holds).
    bool Convert(const AVFrame* frame, AudioClip& clip, std::string& error) {
        const int in = frame ? frame->nb_samples : 0;
        // An upper bound, not the exact number. The clip grows by this much and is then cut to
        // what was written: 2000 stereo values with room for 1040 grow to 4080, and 1024 converted
        // samples leave 4048.
        const int room = swr_get_out_samples(swr_.get(), in);
        if (room <= 0) {
            return true;
        }
        const std::size_t at = clip.samples.size();
        clip.samples.resize(at + std::size_t(room) * std::size_t(clip.channels));
        auto* out = reinterpret_cast<uint8_t*>(clip.samples.data() + at);
        const int got =
            swr_convert(swr_.get(), &out, room,
                        frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, in);
        if (got < 0) {
            // Drops the unwritten room, leaving the clip as it was before this frame.
            clip.samples.resize(at);
            error = "resampler: " + ErrorText(got);
            return false;
        }
        clip.samples.resize(at + std::size_t(got) * std::size_t(clip.channels));
        return true;
    }

private:
    ResampleContext swr_;
};

}  // namespace

// On false the clip may already hold a format and part of the samples, so the caller must go by
// the result.
bool DecodeAudioTrack(const std::string& path, AudioClip& clip, std::string& error) {
    FormatContext format;
    CodecContext codec;
    int stream = -1;
    if (!OpenInput(path, format, error, AVMEDIA_TYPE_AUDIO) ||
        !OpenDecoder(*format, AVMEDIA_TYPE_AUDIO, codec, stream, error)) {
        return false;
    }
    Resampler resampler;
    if (!resampler.Open(*codec, clip, error)) {
        return false;
    }
    // The samples grow with what is decoded: a length the file states is no bound at all.
    clip.samples.clear();
    Packet packet(av_packet_alloc());
    Frame frame(av_frame_alloc());
    if (!packet || !frame) {
        error = "out of memory";
        return false;
    }
    // Takes all the frames the decoder has ready. Needing more input and having reached the end
    // both count as success.
    auto drain = [&]() {
        for (;;) {
            int r = avcodec_receive_frame(codec.get(), frame.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
                return true;
            }
            if (r < 0) {
                error = "sound: " + ErrorText(r);
                return false;
            }
            const bool ok = resampler.Convert(frame.get(), clip, error);
            av_frame_unref(frame.get());
            if (!ok) {
                return false;
            }
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream) {
            // A damaged packet costs its few samples, not the track.
            avcodec_send_packet(codec.get(), packet.get());
        }
        av_packet_unref(packet.get());
        if (!drain()) {
            return false;
        }
    }
    // The null packet makes the decoder release its delayed frames.
    avcodec_send_packet(codec.get(), nullptr);
    return drain() && resampler.Convert(nullptr, clip, error);
}

}  // namespace engine::ffmpeg
