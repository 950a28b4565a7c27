#include "engine/platform/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    bool draining = false;

    ~Impl() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string& error) {
    // Failures come back through error(); the library's own lines would only repeat them on stderr.
    av_log_set_level(AV_LOG_FATAL);
    auto impl = std::make_unique<Impl>();
    if (int rc = avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr); rc < 0) {
        error = path + ": " + AvError(rc);
        return nullptr;
    }
    if (int rc = avformat_find_stream_info(impl->format, nullptr); rc < 0) {
        error = path + ": " + AvError(rc);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) {
        error = path + ": no video stream this system can decode";
        return nullptr;
    }
    AVStream* stream = impl->format->streams[impl->stream];
    impl->codec = avcodec_alloc_context3(decoder);
    if (!impl->codec || avcodec_parameters_to_context(impl->codec, stream->codecpar) < 0) {
        error = path + ": cannot set up the decoder";
        return nullptr;
    }
    impl->codec->thread_count = 1;
    if (int rc = avcodec_open2(impl->codec, decoder, nullptr); rc < 0) {
        error = path + ": " + AvError(rc);
        return nullptr;
    }
    if (impl->codec->width <= 0 || impl->codec->height <= 0 || impl->codec->width > 4096 ||
        impl->codec->height > 4096) {
        error = path + ": the picture size is not usable";
        return nullptr;
    }
    impl->frame = av_frame_alloc();
    impl->packet = av_packet_alloc();
    if (!impl->frame || !impl->packet) {
        error = path + ": out of memory";
        return nullptr;
    }
    impl->timeBase = av_q2d(stream->time_base);
    std::unique_ptr<VideoDecoder> d(new VideoDecoder(std::move(impl)));
    d->width_ = d->impl_->codec->width;
    d->height_ = d->impl_->codec->height;
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) d->frameRate_ = av_q2d(rate);
    return d;
}

bool VideoDecoder::Receive(std::vector<uint8_t>& rgba, double& seconds, bool& got) {
    Impl& m = *impl_;
    got = false;
    const int rc = avcodec_receive_frame(m.codec, m.frame);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) {
        error_ = "decoding failed: " + AvError(rc);
        return false;
    }
    m.scaler = sws_getCachedContext(m.scaler, m.frame->width, m.frame->height,
                                    static_cast<AVPixelFormat>(m.frame->format), width_, height_, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.scaler) {
        av_frame_unref(m.frame);
        error_ = "cannot convert the picture";
        return false;
    }
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(row * static_cast<size_t>(height_));
    // Writing from the last row up with a negative stride leaves the bottom row first.
    uint8_t* dst[4] = {rgba.data() + row * static_cast<size_t>(height_ - 1), nullptr, nullptr, nullptr};
    int dstStride[4] = {-static_cast<int>(row), 0, 0, 0};
    sws_scale(m.scaler, m.frame->data, m.frame->linesize, 0, m.frame->height, dst, dstStride);
    const int64_t pts = m.frame->best_effort_timestamp;
    seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * m.timeBase;
    av_frame_unref(m.frame);
    got = true;
    return true;
}

bool VideoDecoder::NextFrame(std::vector<uint8_t>& rgba, double& seconds) {
    Impl& m = *impl_;
    error_.clear();
    for (;;) {
        bool got = false;
        if (!Receive(rgba, seconds, got)) return false;
        if (got) return true;
        if (m.draining) return false;  // end of the clip
        const int rc = av_read_frame(m.format, m.packet);
        if (rc == AVERROR_EOF) {
            m.draining = true;
            avcodec_send_packet(m.codec, nullptr);
            continue;
        }
        if (rc < 0) {
            error_ = "reading failed: " + AvError(rc);
            return false;
        }
        if (m.packet->stream_index == m.stream) {
            const int sent = avcodec_send_packet(m.codec, m.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av_packet_unref(m.packet);
                error_ = "decoding failed: " + AvError(sent);
                return false;
            }
        }
        av_packet_unref(m.packet);
    }
}

bool VideoDecoder::Rewind() {
    Impl& m = *impl_;
    if (av_seek_frame(m.format, m.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) {
        error_ = "cannot go back to the start";
        return false;
    }
    avcodec_flush_buffers(m.codec);
    m.draining = false;
    return true;
}

}  // namespace engine
