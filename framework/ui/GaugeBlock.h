#pragma once
// One block of the level gauge: a block image, its shadow and a number.

#include <string>

#include "engine/core/Color.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"
#include "framework/ui/UIParts.h"

namespace Tavrin {

class GaugeBlock : public UIParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Finds its text part among its children.
    void Awake() override;

    void UpdateText(const std::string& words);
    void ChangeColor(const engine::Color& color) override;
    void ChangeTextColor(const engine::Color& color);
    void ChangeShadowColor(const engine::Color& color);

    engine::Ref<ImageParts> blockImage;
    engine::Ref<ImageParts> shadowImage;
    engine::Ref<TextParts> blockText;
};

}  // namespace Tavrin
