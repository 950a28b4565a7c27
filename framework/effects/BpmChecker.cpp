#include "framework/effects/BpmChecker.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Tavrin {

void BpmChecker::Fields(engine::FieldVisitor& v) {
    SingletonComponent::Fields(v);
    v("count", count);
    v("startTime", startTime);
}

void BpmChecker::StartMeasure() {
    count = 0;
    startTime = engine::Time::time();
}

float BpmChecker::Bpm(int32_t beats, float elapsed) {
    // A measure ended in the frame it started has no rate; dividing would log inf.
    if (elapsed <= 0.0f) return 0.0f;
    return 60.0f / elapsed * static_cast<float>(beats);
}

void BpmChecker::EndMeasure() {
    const float elapsed = engine::Time::time() - startTime;
    engine::Log::Info("bpm: " + std::to_string(Bpm(count, elapsed)) + " time: " + std::to_string(elapsed));
}

}  // namespace Tavrin
