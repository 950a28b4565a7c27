#pragma once
// The garage's "new colour" button: calls for attention once it is shown.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "game/skins/AppealRoutine.h"

class UnlockNewColorButton : public Tavrin::ButtonParts {
public:
    static constexpr AppealStyle kAppeal{0.0f, 1.15f, 0.6f, {350.0f, 120.0f}, 1.2f, 3.0f};

    void Fields(engine::FieldVisitor& v) override;

    // The price is not shown on this button.
    void ShowButton(int32_t price);
    void Stop();

    // Designer-set.
    engine::Ref<Tavrin::ImageParts> shine;

private:
    engine::RoutineHandle appealCor;
};
