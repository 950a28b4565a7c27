/*
 * Shows progress through a level as a bar scaled along x, with two blocks for the current and next
 * level numbers. Each enabling runs Init, which wakes the blocks, writes the numbers, empties the
 * bar and takes the environment's colours; UpdateProgressBar then moves the bar. The block
 * references are optional and are checked before use.
 */
#include "framework/ui/LevelGauge.h"

#include <algorithm>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector3.h"
#include "framework/core/GameProgress.h"
#include "framework/environment/EnvironmentManager.h"

namespace Tavrin {

using engine::Color;

void LevelGauge::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("gaugeBlock", gaugeBlock);
    v("currentLevelBlock", currentLevelBlock);
    v("nextLevelBlock", nextLevelBlock);
}

void LevelGauge::OnEnable() {
    ImageParts::OnEnable();
    Init();
}

void LevelGauge::Init() {
    const int level = GameProgress::CurrentLevel();
    // Blocks below may not have woken yet when the gauge is switched on.
    for (GaugeBlock* block : {gaugeBlock.get(), currentLevelBlock.get(), nextLevelBlock.get()}) {
        if (!block) continue;
        // The block wakes before its parts are listed, because its Awake may fill in blockText.
        // The image parts need waking too: they find their image in Awake, and a colour set before
        // that is dropped.
        engine::Runtime::Get().EnsureAwake(block);
        for (UIParts* part : {static_cast<UIParts*>(block->blockImage.get()), static_cast<UIParts*>(block->shadowImage.get()),
                              static_cast<UIParts*>(block->blockText.get())})
            if (part) engine::Runtime::Get().EnsureAwake(part);
    }
    // The stored level counts from 0, so level 0 shows 1 here and 2 on the next block.
    if (currentLevelBlock) currentLevelBlock->UpdateText(std::to_string(level + 1));
    if (nextLevelBlock) nextLevelBlock->UpdateText(std::to_string(level + 2));
    if (gaugeBlock) gaugeBlock->ChangeScale(engine::Vector3(0.0f, 1.0f, 1.0f));
    UpdateColor();
}

void LevelGauge::UpdateColor() {
    EnvironmentManager* environments = EnvironmentManager::Instance();
    const Environment* environment = environments ? environments->MyEnvironment() : nullptr;
    // Without an environment the blocks keep the colours they have.
    if (!environment) return;
    const Color gauge = environment->levelGaugeColor;
    // A gauge channel of 0.8 gives a shadow channel of 0.5; alpha is kept.
    const Color shadow{gauge.r - kShadowDarkening, gauge.g - kShadowDarkening, gauge.b - kShadowDarkening, gauge.a};
    for (GaugeBlock* block : {gaugeBlock.get(), currentLevelBlock.get(), nextLevelBlock.get()}) {
        if (!block) continue;
        block->ChangeColor(gauge);
        block->ChangeShadowColor(shadow);
    }
    for (GaugeBlock* block : {currentLevelBlock.get(), nextLevelBlock.get()})
        if (block) block->ChangeTextColor(environment->levelGaugeTextColor);
}

void LevelGauge::UpdateProgressBar(float idealRate, float duration) {
    if (!gaugeBlock) return;
    const float rate = std::clamp(idealRate, 0.0f, 1.0f);
    // The bar's x scale is itself the shown rate, so no separate field is needed. A rate of 1.3
    // becomes 1 and starts nothing on a full bar.
    if (gaugeBlock->LocalScale().x == rate) return;
    gaugeBlock->ChangeScale(engine::Vector3(rate, 1.0f, 1.0f), duration);
}

void LevelGauge::UpdateGaugeColor(const Color& idealColor) {
    if (gaugeBlock) gaugeBlock->ChangeColor(idealColor);
}

}  // namespace Tavrin
