#pragma once
// A spring riding a SliderObj: a launch halts the slider for a second, then
// the pad is put back in its place on the slider and the slider goes on.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/gimmicks/SliderObj.h"
#include "game/gimmicks/Spring.h"

class SliderSping : public Spring {
public:
    static constexpr float kHoldTime = 1.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Sprint(engine::Rigidbody* targetRb, const engine::Vector3& refrectVec) override;

    // Designer-set.
    engine::Ref<SliderObj> sliderObj;

protected:
    // The pad's place on the slider wherever the slider now is.
    engine::Vector3 RestWorldPos() const override;

private:
    engine::Routine Return();

    engine::Vector3 initLocalPos;
    engine::RoutineHandle returnCor;
};
