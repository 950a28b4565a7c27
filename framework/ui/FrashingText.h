#pragma once
// A text that pulses while active: a 0.1 s pause, then it fades out and back
// in, each way over frashDuration, again and again.

#include "framework/ui/TextParts.h"

namespace Tavrin {

class FrashingText : public TextParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnActivate() override;
    void OnDeactivate() override;

    float frashDuration = 0.5f;

private:
    engine::Routine Loop();

    engine::RoutineHandle cor;
};

}  // namespace Tavrin
