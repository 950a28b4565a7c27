#pragma once
// The garage's "more coins" button: shows a price and calls for attention
// once it is shown.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"
#include "game/skins/AppealRoutine.h"

class MoreCoinButton : public Tavrin::ButtonParts {
public:
    static constexpr AppealStyle kAppeal{0.0f, 1.15f, 0.6f, {350.0f, 120.0f}, 1.2f, 3.0f};

    void Fields(engine::FieldVisitor& v) override;

    void ShowButton(int32_t price);
    void Stop();

    int32_t MyPrice() const { return myPrice; }

    // Designer-set.
    engine::Ref<Tavrin::ImageParts> shine;
    engine::Ref<Tavrin::TextParts> priceText;

private:
    int32_t myPrice = 0;
    engine::RoutineHandle appealCor;
};
