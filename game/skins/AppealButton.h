#pragma once
// A button that calls for attention from its activation: its image pops in,
// then it swells and shines every few seconds.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "game/skins/AppealRoutine.h"

class AppealButton : public Tavrin::ButtonParts {
public:
    static constexpr AppealStyle kAppeal{0.5f, 1.15f, 0.6f, {350.0f, 140.0f}, 1.2f, 3.0f};
    static constexpr float kPopDuration = 0.22f;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void Stop();

    // Designer-set.
    engine::Ref<Tavrin::ImageParts> shine;

private:
    engine::RoutineHandle appealCor;
};
