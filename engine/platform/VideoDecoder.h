#pragma once
// Reads the frames of a video file in order, as RGBA pixels with the bottom
// row first (the layout textures keep), through FFmpeg's libavformat and
// libavcodec. Any container and codec the system's FFmpeg reads will do; the
// game ships small WebM (VP8) clips. Failures come back as results with the
// reason in error(); nothing throws. One decoder per clip, main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VideoDecoder {
public:
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Null, with the reason in `error`, when the file is missing, is no video
    // or has no decoder here.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    // Frames per second as the file states it (25 when it states none).
    double frameRate() const { return frameRate_; }

    // The next frame into `rgba` (resized to width × height × 4 once; later
    // calls reuse it) and its time in seconds from the start. False at the
    // end of the clip, or on a decoding fault (error() then says why).
    bool NextFrame(std::vector<uint8_t>& rgba, double& seconds);
    // Back to the first frame; false when the file cannot seek.
    bool Rewind();

    const std::string& error() const { return error_; }

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    bool Receive(std::vector<uint8_t>& rgba, double& seconds, bool& got);

    std::unique_ptr<Impl> impl_;
    int width_ = 0;
    int height_ = 0;
    double frameRate_ = 25.0;
    std::string error_;
};

}  // namespace engine
