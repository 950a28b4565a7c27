#pragma once
// The level-clear banner: its parts stay hidden until the banner plays, then
// show together while the banner pops in (its scale curve, over
// kPopDuration; an overshooting curve gives the bounce).

#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/UIParts.h"

class CompleteText : public Tavrin::UIParts {
public:
    static constexpr float kPopDuration = 0.35f;

    CompleteText() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Every part hidden.
    void OnEnable() override;

    void PlayAnimation();

    // Designer-set.
    std::vector<engine::Ref<Tavrin::UIParts>> partsList;
};
