/*
 * Groups a block image, its shadow and a text under one part and passes text and colour changes on
 * to them. Each of the three may be unset, and calls meant for it are then skipped.
 */
#include "framework/ui/GaugeBlock.h"

#include "engine/core/Color.h"

namespace Tavrin {

void GaugeBlock::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("blockImage", blockImage);
    v("shadowImage", shadowImage);
    v("blockText", blockText);
}

void GaugeBlock::Awake() {
    UIParts::Awake();
    // A text set through the fields wins; otherwise one is looked up among the children, inactive
    // ones included.
    if (!blockText) blockText.Reset(GetComponentInChildren<TextParts>(true));
}

void GaugeBlock::UpdateText(const std::string& words) {
    if (blockText) blockText->UpdateText(words);
}

void GaugeBlock::ChangeColor(const engine::Color& color) {
    if (blockImage) blockImage->ChangeColor(color);
}

void GaugeBlock::ChangeTextColor(const engine::Color& color) {
    if (blockText) blockText->ChangeTextColor(color);
}

void GaugeBlock::ChangeShadowColor(const engine::Color& color) {
    if (shadowImage) shadowImage->ChangeColor(color);
}

}  // namespace Tavrin
