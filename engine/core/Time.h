#pragma once
// Frame timing. Scaled values follow timeScale; inside fixed-step hooks
// deltaTime and time answer the fixed step's values, as game code expects.

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static float time();
    static double timeAsDouble();
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    // Real time since start in the window; the frame clock when headless,
    // so runs stay deterministic.
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static int frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    // The frame loop drives these.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    // The fixed steps start on a fresh grid: the fixed clock meets the
    // frame's (a step under way ends at it), so time read in a step and in
    // a frame stay one clock however often the grid restarts.
    static void RestartFixedClock();
    static void Reset();

private:
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline float timeScale_ = 1.0f;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};


}  // namespace engine
