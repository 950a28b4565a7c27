#pragma once
// A beat-rate meter for tuning rhythmic gimmicks by hand: start a measure,
// count the beats, and the end of the measure logs beats per minute.

#include <cstdint>

#include "framework/core/SingletonComponent.h"

namespace Tavrin {

class BpmChecker : public SingletonComponent<BpmChecker> {
public:
    BpmChecker() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    void Init() { count = 0; }
    void Increase() { ++count; }
    void StartMeasure();
    // Logs "bpm: <beats per minute> time: <elapsed seconds>".
    void EndMeasure();

    // Beats per minute of `beats` in `elapsed` seconds; 0 for no time at all.
    static float Bpm(int32_t beats, float elapsed);

    int32_t count = 0;
    float startTime = 0.0f;
};

}  // namespace Tavrin
