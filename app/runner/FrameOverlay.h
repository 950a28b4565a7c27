#pragma once
// The frame-time overlay of a window run (F3): frames per second, where a
// frame's time goes (game logic, physics, issuing the draw, presenting,
// which on a software GL includes the rasterizing) and the quality tier.
// The text changes twice a second, so the overlay itself costs next to
// nothing.

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace app {

struct FrameTimes {
    double frame = 0;    // the whole frame, wall (s)
    double logic = 0;    // Runtime::Frame less physics and drawing
    double physics = 0;  // fixed steps
    double draw = 0;     // issuing the GL frame
    double present = 0;  // copy to the window and swap
};

class FrameOverlay {
public:
    void Toggle();
    bool shown() const { return shown_; }
    void SetTier(const std::string& tier) { tier_ = tier; }
    // One frame's times; refreshes the text when due.
    void Record(const FrameTimes& t);

private:
    void Build();

    bool shown_ = false;
    std::string tier_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Text> text_;
    FrameTimes sum_;
    int frames_ = 0;
    std::string line_;
};

}  // namespace app
