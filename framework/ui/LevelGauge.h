#pragma once
// The level's progress gauge: the bar grows from 0 to the share of stages
// cleared, between the numbers of this level and the next, in the colours of
// the current environment.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "framework/ui/GaugeBlock.h"
#include "framework/ui/ImageParts.h"

namespace Tavrin {

class LevelGauge : public ImageParts {
public:
    // How much darker the shadows are than the gauge.
    static constexpr float kShadowDarkening = 0.3f;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void Init();
    void UpdateColor();
    // Clamped to 0..1; nothing when the bar is there already.
    void UpdateProgressBar(float idealRate, float duration);
    void UpdateGaugeColor(const engine::Color& idealColor);

    // Designer-set.
    engine::Ref<GaugeBlock> gaugeBlock;
    engine::Ref<GaugeBlock> currentLevelBlock;
    engine::Ref<GaugeBlock> nextLevelBlock;
};

}  // namespace Tavrin
