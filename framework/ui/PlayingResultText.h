#pragma once
// A "+n" that rises 70 units from just above the player and fades out over
// half a second, then switches its object off.

#include <cstdint>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "framework/ui/TextParts.h"

namespace Tavrin {

class PlayingResultText : public TextParts {
public:
    static constexpr float kDuration = 0.5f;
    static constexpr float kRise = 70.0f;
    // World units above the player where the text starts.
    static constexpr float kAbovePlayer = 0.7f;

    void Fields(engine::FieldVisitor& v) override;
    // Scale 1; finds the object tagged "Player" when none is set.
    void OnEnable() override;

    void Display(int32_t value);
    void SetPos();
    void PlayEffect(const engine::AnimationCurve& curve, float rate);

    engine::Ref<engine::Transform> player;
    engine::AnimationCurve colorCurve;

private:
    engine::Routine Run();

    engine::RoutineHandle cor;
    engine::Color eColor;
    engine::Vector3 sPos;
    engine::Vector3 ePos;
};

}  // namespace Tavrin
