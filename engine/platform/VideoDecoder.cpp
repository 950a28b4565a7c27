/*
 * Decodes a clip's video stream into RGBA pictures through FFmpeg functions looked up at run time.
 * Open loads the libraries, builds the demuxer and decoder, and fixes the output size. NextFrame
 * then alternates between asking the decoder for a picture, through Receive, and feeding it the
 * next packet, until a picture, the end or an error comes out. Rewind resets both demuxer and
 * decoder so that the loop can start over. The FFmpeg objects and the end-of-clip flag live in
 * Impl and carry over from call to call.
 */
#include "engine/platform/VideoDecoder.h"

#include <mutex>

#include "engine/platform/SharedLibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

// FFmpeg's functions, from the libraries whose major versions match the
// headers this file was built with; opened with the first clip.
struct Ffmpeg {
    // The leading :: picks the header's declaration over the member of the same name. decltype
    // takes its type without using the function, so these lines create no link-time dependency on
    // FFmpeg.
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::av_seek_frame) av_seek_frame = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
    std::unique_ptr<SharedLibrary> util, codec, format, scale;
    std::string error;  // empty once every function was found
};

// AV_STRINGIFY expands the version macro before quoting it: with a major version of 60, avcodec
// gives "libavcodec.so.60".
#define DS_SONAME(lib, major) "lib" #lib ".so." AV_STRINGIFY(major)
#define DS_FIND(lib, fn) lib->Find(#fn, api.fn, api.error)

// Loads once per process, even when several threads ask first together. A failure is kept too:
// each early return leaves its reason in api.error, and later calls return the same table without
// trying again, so the error must be checked before a pointer is used.
const Ffmpeg& LoadFfmpeg() {
    static Ffmpeg api;
    static std::once_flag once;
    std::call_once(once, [] {
        auto& util = api.util = SharedLibrary::Open(DS_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR), api.error);
        if (!util) return;
        auto& codec = api.codec = SharedLibrary::Open(DS_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR), api.error);
        if (!codec) return;
        auto& format = api.format = SharedLibrary::Open(DS_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR), api.error);
        if (!format) return;
        auto& scale = api.scale = SharedLibrary::Open(DS_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR), api.error);
        if (!scale) return;
        // The && chain stops at the first missing function, so the error names that one.
        const bool found =
            DS_FIND(format, avformat_open_input) && DS_FIND(format, avformat_find_stream_info) &&
            DS_FIND(format, avformat_close_input) && DS_FIND(format, av_find_best_stream) &&
            DS_FIND(format, av_read_frame) && DS_FIND(format, av_seek_frame) &&
            DS_FIND(codec, avcodec_alloc_context3) && DS_FIND(codec, avcodec_free_context) &&
            DS_FIND(codec, avcodec_parameters_to_context) && DS_FIND(codec, avcodec_open2) &&
            DS_FIND(codec, avcodec_send_packet) && DS_FIND(codec, avcodec_receive_frame) &&
            DS_FIND(codec, avcodec_flush_buffers) && DS_FIND(codec, av_packet_alloc) &&
            DS_FIND(codec, av_packet_free) && DS_FIND(codec, av_packet_unref) && DS_FIND(util, av_frame_alloc) &&
            DS_FIND(util, av_frame_free) && DS_FIND(util, av_frame_unref) && DS_FIND(util, av_strerror) &&
            DS_FIND(util, av_log_set_level) && DS_FIND(scale, sws_getCachedContext) &&
            DS_FIND(scale, sws_scale) && DS_FIND(scale, sws_freeContext);
        if (!found) return;
        api.error.clear();
        // Failures come back through error(); the library's own lines would only repeat them on stderr.
        api.av_log_set_level(AV_LOG_FATAL);
    });
    return api;
}

#undef DS_FIND
#undef DS_SONAME

}  // namespace

// Owns the FFmpeg objects of one clip. The pointers start null, so an Impl abandoned halfway
// through Open can be destroyed like a complete one.
struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    // Set when the demuxer has run out of packets and the decoder is giving up its last pictures;
    // Rewind clears it.
    bool draining = false;

    ~Impl() {
        // An Impl is made only after the libraries loaded, so these function pointers are set.
        const Ffmpeg& av = LoadFfmpeg();
        av.sws_freeContext(scaler);
        av.av_packet_free(&packet);
        av.av_frame_free(&frame);
        av.avcodec_free_context(&codec);
        av.avformat_close_input(&format);
    }
};

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    LoadFfmpeg().av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string& error) {
    const Ffmpeg& av = LoadFfmpeg();
    if (!av.error.empty()) {
        error = path + ": video cannot be decoded here (" + av.error + ")";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (int rc = av.avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr); rc < 0) {
        error = path + ": " + AvError(rc);
        return nullptr;
    }
    if (int rc = av.avformat_find_stream_info(impl->format, nullptr); rc < 0) {
        error = path + ": " + AvError(rc);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    impl->stream = av.av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) {
        error = path + ": no video stream this system can decode";
        return nullptr;
    }
    AVStream* stream = impl->format->streams[impl->stream];
    impl->codec = av.avcodec_alloc_context3(decoder);
    if (!impl->codec || av.avcodec_parameters_to_context(impl->codec, stream->codecpar) < 0) {
        error = path + ": cannot set up the decoder";
        return nullptr;
    }
    // Must be set before avcodec_open2; with one thread, decoding runs on the caller's thread.
    impl->codec->thread_count = 1;
    if (int rc = av.avcodec_open2(impl->codec, decoder, nullptr); rc < 0) {
        error = path + ": " + AvError(rc);
        return nullptr;
    }
    // With sides of at most 4096, a row is at most 16384 bytes and a picture 64 MiB, so the
    // negated stride in Receive fits an int.
    if (impl->codec->width <= 0 || impl->codec->height <= 0 || impl->codec->width > 4096 ||
        impl->codec->height > 4096) {
        error = path + ": the picture size is not usable";
        return nullptr;
    }
    impl->frame = av.av_frame_alloc();
    impl->packet = av.av_packet_alloc();
    if (!impl->frame || !impl->packet) {
        error = path + ": out of memory";
        return nullptr;
    }
    // av_q2d is an inline header function, so it needs no lookup in the loaded libraries.
    impl->timeBase = av_q2d(stream->time_base);
    std::unique_ptr<VideoDecoder> d(new VideoDecoder(std::move(impl)));
    // impl was moved from above, so the codec is reached through the new object.
    d->width_ = d->impl_->codec->width;
    d->height_ = d->impl_->codec->height;
    // The average rate is preferred, with r_frame_rate as the fallback. A rate of 30000/1001 gives
    // about 29.97; if neither is usable, frameRate_ keeps its initial value.
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) d->frameRate_ = av_q2d(rate);
    return d;
}

// Tries to take one picture from the decoder. True with `got` false is no error: the decoder wants
// another packet or has been emptied, and NextFrame tells the two apart by `draining`.
bool VideoDecoder::Receive(std::vector<uint8_t>& rgba, double& seconds, bool& got) {
    Impl& m = *impl_;
    const Ffmpeg& av = LoadFfmpeg();
    got = false;
    const int rc = av.avcodec_receive_frame(m.codec, m.frame);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) {
        error_ = "decoding failed: " + AvError(rc);
        return false;
    }
    // The scaler is reused while the frame's size and format stay the same and replaced when they
    // change mid-clip. The output keeps the size found at open.
    m.scaler = av.sws_getCachedContext(m.scaler, m.frame->width, m.frame->height,
                                    static_cast<AVPixelFormat>(m.frame->format), width_, height_, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.scaler) {
        av.av_frame_unref(m.frame);
        error_ = "cannot convert the picture";
        return false;
    }
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(row * static_cast<size_t>(height_));
    // Writing from the last row up with a negative stride leaves the bottom row first.
    uint8_t* dst[4] = {rgba.data() + row * static_cast<size_t>(height_ - 1), nullptr, nullptr, nullptr};
    // For 640x360 a row is 2560 bytes: writing starts at byte 2560 * 359 = 919040 and steps back
    // 2560 per row, ending at byte 0.
    int dstStride[4] = {-static_cast<int>(row), 0, 0, 0};
    av.sws_scale(m.scaler, m.frame->data, m.frame->linesize, 0, m.frame->height, dst, dstStride);
    const int64_t pts = m.frame->best_effort_timestamp;
    // Timestamps count in units of the stream's time base: 45000 at 1/90000 is 0.5 seconds. A
    // frame without one reports 0.
    seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * m.timeBase;
    av.av_frame_unref(m.frame);
    got = true;
    return true;
}

// False means the end of the clip when error_ is empty, and a failure otherwise. After the end,
// further calls keep returning false until Rewind.
bool VideoDecoder::NextFrame(std::vector<uint8_t>& rgba, double& seconds) {
    Impl& m = *impl_;
    const Ffmpeg& av = LoadFfmpeg();
    error_.clear();
    for (;;) {
        bool got = false;
        // The decoder is asked before more is read, since one packet may yield no picture or
        // several.
        if (!Receive(rgba, seconds, got)) return false;
        if (got) return true;
        if (m.draining) return false;  // end of the clip
        const int rc = av.av_read_frame(m.format, m.packet);
        if (rc == AVERROR_EOF) {
            m.draining = true;
            // A null packet starts draining: pictures the decoder held back for reordering still
            // come out, so the loop goes on until Receive finds none left.
            av.avcodec_send_packet(m.codec, nullptr);
            continue;
        }
        if (rc < 0) {
            error_ = "reading failed: " + AvError(rc);
            return false;
        }
        // Packets of other streams, such as sound, are skipped.
        if (m.packet->stream_index == m.stream) {
            const int sent = av.avcodec_send_packet(m.codec, m.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av.av_packet_unref(m.packet);
                error_ = "decoding failed: " + AvError(sent);
                return false;
            }
        }
        // av_read_frame hands over a reference to the packet's data, which must be released before
        // the packet is reused or it leaks.
        av.av_packet_unref(m.packet);
    }
}

bool VideoDecoder::Rewind() {
    Impl& m = *impl_;
    const Ffmpeg& av = LoadFfmpeg();
    // Seeks to a keyframe at or before timestamp 0. On failure the decoder and `draining` are left
    // as they were.
    if (av.av_seek_frame(m.format, m.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) {
        error_ = "cannot go back to the start";
        return false;
    }
    // Drops pictures left from the old position and ends draining; without the flush, a decoder
    // that reached the end would refuse new packets.
    av.avcodec_flush_buffers(m.codec);
    // Left set, the flag would make NextFrame take the freshly emptied decoder for the end of the
    // clip.
    m.draining = false;
    return true;
}

}  // namespace engine
