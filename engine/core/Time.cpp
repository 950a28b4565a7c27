/*
 * Keeps a frame clock and a fixed-step clock in static state, and answers deltaTime and time from
 * whichever is current. BeginFrame advances the frame clock; BeginFixedStep and EndFixedStep
 * bracket a step and switch those getters over and back.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

float Time::deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
float Time::unscaledDeltaTime() { return unscaledDeltaTime_; }
float Time::time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
double Time::timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }

void Time::BeginFrame(float unscaledDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    Clock::AdvanceFrame(unscaledDelta);
    // The cap comes before the scale: a 0.5 s frame at scale 2 gives 1/3 * 2, about 0.67 s.
    deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
}

void Time::BeginFixedStep() { inFixedStep_ = true; }

void Time::EndFixedStep() {
    // Added at the end, so code inside the step reads the time at which it began.
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = false;
}

void Time::RestartFixedClock() { fixedTime_ = inFixedStep_ ? time_ - fixedDeltaTime_ : time_; }

void Time::Reset() {
    fixedDeltaTime_ = 0.02f;
    maximumDeltaTime_ = 1.0f / 3.0f;
    timeScale_ = 1.0f;
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    time_ = fixedTime_ = unscaledTime_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
