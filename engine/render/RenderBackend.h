#pragma once
// What draws a frame: the null backend (headless: draws nothing) or OpenGL.

#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False when nothing would be drawn; the render system then skips
    // building the frame but still runs visibility.
    virtual bool wantsFrames() const = 0;
    virtual void Draw(const FrameData& frame) = 0;
    // The last drawn picture, RGBA rows from the top; false when there is none.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
        (void)rgba;
        (void)width;
        (void)height;
        return false;
    }
};

// Headless: no pictures. With buildFrames it still receives every frame
// (benchmarks measure the submission, tests look at the draw list).
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(bool buildFrames = false) : buildFrames_(buildFrames) {}
    bool wantsFrames() const override { return buildFrames_; }
    void Draw(const FrameData& frame) override {
        ++framesDrawn_;
        lastDrawCount_ = frame.draws.size();
    }
    int framesDrawn() const { return framesDrawn_; }
    size_t lastDrawCount() const { return lastDrawCount_; }

private:
    bool buildFrames_;
    int framesDrawn_ = 0;
    size_t lastDrawCount_ = 0;
};

}  // namespace engine
