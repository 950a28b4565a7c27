#pragma once
// Plays a stage of the real game scene with a finger, frame by frame, the
// one way both the level checker and autoplay do it: the title is tapped
// the frame after the level's first stage appears, a stage is in play from
// the frame after the stage manager made it current, and each stroke is a
// press, two still frames, six moves and a lift, timed by its lift. The
// stage's own cutter turns the touches into cuts, so a stroke set that wins
// here wins for a player whose finger does the same.
//
// A stroke set has lost when its last lift is kGiveUpAfter seconds past
// with pins standing. The retry the stage may offer before that is not taken:
// pins that tip over late still clear the stage.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class DeviceInputSource;
}
class Stage;

namespace app {

// A stroke as drawn: stage-local world points on the rope plane.
struct AppliedStroke {
    float time = 0.0f;  // of the lift, in seconds after the stage came into play
    engine::Vector2 from, to;
    std::vector<int> ropes;  // the ropes it crossed at the lift (R1 = 0)
};

class StageDriver {
public:
    static constexpr int kStrokeFrames = 8;
    static constexpr int kFps = 60;
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kGiveUpAfter = 12.0f;
    // The earliest lift: after the title tap of a level's first stage.
    static constexpr float kEarliestStroke = 0.3f;

    explicit StageDriver(std::shared_ptr<engine::DeviceInputSource> device);

    // A scene has loaded at `frame`: its title is tapped once its stage shows.
    void OnSceneLoaded(int frame);
    // The stage manager's current stage became `stage` at `frame`, in play
    // from now. `draw` gives stroke i its geometry at its press (false: no
    // stroke can be drawn; the plan stops there).
    using Draw = std::function<bool(size_t index, AppliedStroke& out)>;
    void StartStage(Stage* stage, int frame, const std::vector<float>& liftTimes, Draw draw);
    void StopStrokes();

    // Touches due before the frame `frame` runs. Returns the index of a
    // stroke whose lift is sent now, or -1.
    int BeforeFrame(int frame);

    bool StrokesDone() const { return next_ >= times_.size(); }
    bool DrawFailed() const { return drawFailed_; }
    const std::vector<AppliedStroke>& Applied() const { return applied_; }
    int PlayableFrame() const { return playable_; }
    int LastLiftFrame() const { return lastLift_; }
    // The stroke set has run out of time.
    bool GaveUp(int frame) const;
    static bool RetryOffered();
    Stage* stage() const { return stage_.get(); }
    engine::Vector3 StageOrigin() const;

    // Every touch sent so far as a touch script (engine/platform/InputScript.h),
    // frames counted from the first frame after the boot.
    const std::string& TouchScript() const { return script_; }

    engine::Vector2 ToScreen(const engine::Vector2& local) const;
    // A finger touches only the screen.
    bool OnScreen(const engine::Vector2& local) const;
    engine::Vector2 ToLocal(const engine::Vector2& screen) const;

private:
    void Touch(int frame, const char* phase, const engine::Vector2& at);

    std::shared_ptr<engine::DeviceInputSource> device_;
    std::string script_;
    engine::Ref<Stage> stage_;
    int titleTapAt_ = -1;
    bool titlePending_ = false;
    int playable_ = -1;
    std::vector<float> times_;
    Draw draw_;
    std::vector<AppliedStroke> applied_;
    size_t next_ = 0;
    int down_ = -1;  // press frame of stroke next_, once pressed
    int lastLift_ = -1;
    bool drawFailed_ = false;
};

// Lift frame and press frame of a stroke lifted `time` after `playable`.
int LiftFrame(int playable, float time);
int PressFrame(int playable, float time);

}  // namespace app
