#pragma once
// A floating message: rises 150 units into its place while fading out, then hides.

#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector3.h"
#include "framework/ui/TextParts.h"

namespace Tavrin {

class Message : public TextParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Display(const std::string& words, float duration);

    engine::AnimationCurve colorCurve;

private:
    engine::Routine Run(float duration);

    engine::RoutineHandle cor;
    engine::Vector3 initPos;
};

}  // namespace Tavrin
