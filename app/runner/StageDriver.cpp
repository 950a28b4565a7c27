/*
 * Turns a list of lift times into finger touches on the input device, frame by frame.
 * OnSceneLoaded arms the title tap, StartStage takes the plan for the current stage, and
 * BeforeFrame sends at most one touch per call while next_ walks through the plan. A stroke's
 * geometry is asked for at its press, in stage-local points, and goes through the main camera to
 * screen pixels. StartStage has to come before the BeforeFrame of the same frame, or the title
 * press is missed.
 */
#include "app/runner/StageDriver.h"

#include <cstdio>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/stages/Stage.h"
#include "game/stages/StagePanels.h"

namespace app {

int LiftFrame(int playable, float time) { return playable + static_cast<int>(std::lround(time * StageDriver::kFps)); }

// With playable 100, a lift at 0.5 s falls on frame 130 and its press on 122. A lift at 0.1 s is
// frame 106, so its press is held at 101 instead of 98, and the stroke is shorter.
int PressFrame(int playable, float time) {
    return std::max(playable + 1, LiftFrame(playable, time) - StageDriver::kStrokeFrames);
}

StageDriver::StageDriver(std::shared_ptr<engine::DeviceInputSource> device) : device_(std::move(device)) {}

void StageDriver::OnSceneLoaded(int) {
    titlePending_ = true;
    stage_.Reset();
    StopStrokes();
}

// The touch script keeps growing across stages, while the applied strokes start afresh. lastLift_
// begins at the start frame, so GaveUp also works for a plan without strokes.
void StageDriver::StartStage(Stage* stage, int frame, const std::vector<float>& liftTimes, Draw draw) {
    stage_.Reset(stage);
    if (titlePending_) {
        titlePending_ = false;
        titleTapAt_ = frame;
    }
    playable_ = frame;
    times_ = liftTimes;
    draw_ = std::move(draw);
    applied_.clear();
    next_ = 0;
    down_ = -1;
    lastLift_ = frame;
    drawFailed_ = false;
}

// An empty times_ makes StrokesDone true. applied_ and lastLift_ stay, so GaveUp still counts from
// the last lift sent.
void StageDriver::StopStrokes() {
    times_.clear();
    next_ = 0;
    down_ = -1;
}

engine::Vector3 StageDriver::StageOrigin() const {
    Stage* stage = stage_.get();
    return stage ? stage->transform()->position() : engine::Vector3::zero;
}

engine::Vector2 StageDriver::ToScreen(const engine::Vector2& local) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return local;
    const engine::Vector3 origin = StageOrigin();
    const engine::Vector3 p = camera->WorldToScreenPoint({origin.x + local.x, origin.y + local.y, origin.z});
    return {p.x, p.y};
}

engine::Vector2 StageDriver::ToLocal(const engine::Vector2& screen) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return screen;
    const engine::Vector3 origin = StageOrigin();
    // ScreenToWorldPoint needs the distance from the camera to the stage's plane.
    const float depth = origin.z - camera->transform()->position().z;
    const engine::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    return {p.x - origin.x, p.y - origin.y};
}

bool StageDriver::OnScreen(const engine::Vector2& local) const {
    const engine::Vector2 p = ToScreen(local);
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(engine::Input::screenWidth()) &&
           p.y <= static_cast<float>(engine::Input::screenHeight());
}

int StageDriver::BeforeFrame(int frame) {
    if (titleTapAt_ >= 0) {
        // A tap on the title starts the game and cuts nothing.
        if (frame == titleTapAt_) Touch(frame, "down", {540, 960});
        if (frame == titleTapAt_ + 2) {
            Touch(frame, "up", {540, 960});
            titleTapAt_ = -1;
        }
        return -1;
    }
    if (next_ >= times_.size() || playable_ < 0) return -1;
    const float time = times_[next_];
    const int down = PressFrame(playable_, time);
    const int lift = LiftFrame(playable_, time);
    if (down_ < 0) {
        // A press held up by the stroke before it still goes out, on the first free frame.
        if (frame < down) return -1;
        AppliedStroke a;
        if (!draw_ || !draw_(next_, a)) {
            drawFailed_ = true;
            StopStrokes();
            return -1;
        }
        a.time = static_cast<float>(lift - playable_) / kFps;
        applied_.push_back(a);
        down_ = frame;
        Touch(frame, "down", ToScreen(a.from));
        return -1;
    }
    const AppliedStroke& a = applied_.back();
    // Converted again on each call, so the touch follows a stage or camera that moves during the
    // stroke.
    const engine::Vector2 from = ToScreen(a.from), to = ToScreen(a.to);
    const int steps = std::max(1, lift - down_);
    const int step = frame - down_;
    if (frame >= lift) {
        Touch(frame, "up", to);
        lastLift_ = frame;
        down_ = -1;
        return static_cast<int>(next_++);
    }
    // Two still frames after the press, then even moves to the end.
    if (step >= 2 || steps < kStrokeFrames) {
        const int moves = std::max(1, steps - 1);
        // For 8 steps, step 2 is at 1/7 of the way and step 7 at 6/7; the lift lands on the end. A
        // stroke of 5 steps moves from step 1, at 0, to step 4, at 3/4.
        const float t = std::min(1.0f, static_cast<float>(step - 1) / static_cast<float>(moves));
        Touch(frame, "move", from + (to - from) * t);
    }
    return -1;
}

void StageDriver::Touch(int frame, const char* phase, const engine::Vector2& at) {
    if (phase[0] == 'd') device_->MouseDown(at.x, at.y);
    else if (phase[0] == 'u') device_->MouseUp(at.x, at.y);
    else device_->MouseMove(at.x, at.y);
    char line[96];
    std::snprintf(line, sizeof line, "%d %s %.3f %.3f\n", frame, phase, static_cast<double>(at.x),
                  static_cast<double>(at.y));
    script_ += line;
}

bool StageDriver::GaveUp(int frame) const {
    if (!StrokesDone()) return false;
    // 12 s at 60 fps is 720 frames: after a lift at frame 300 this first holds at frame 1021.
    return frame - lastLift_ > static_cast<int>(std::lround(kGiveUpAfter * kFps));
}

bool StageDriver::RetryOffered() {
    GamePanel* panel = StagePanels::Game();
    return panel && panel->retryButton && panel->retryButton->gameObject()->activeInHierarchy();
}

}  // namespace app
