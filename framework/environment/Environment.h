/*
 * A data asset that other code reads through small accessors. EnvironmentManager takes the base
 * materials and the schema from it, and builds its own copies from them instead of tinting the
 * materials held here. The references may be empty, in which case the pointer accessors return
 * null.
 */
#pragma once
// The look of the stages: base materials tinted per colour set, the colour
// schema, the UI fonts and the level gauge colours.

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "framework/environment/ColorSchema.h"

namespace Tavrin {

class Environment : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Tests the base font only; chinaFont may still be empty.
    bool HasFont() const { return static_cast<bool>(baseFont); }
    // The Chinese font for Simplified Chinese, the base font otherwise.
    engine::Font* GetFont(engine::SystemLanguage language) const {
        return language == engine::SystemLanguage::ChineseSimplified ? chinaFont.get() : baseFont.get();
    }

    ColorSchema* MyColorSchema() const { return colorSchema.get(); }
    // Counts the normal sets alone, leaving out the crown and bonus lists; without a schema the
    // count is 0.
    int ColorCount() const { return colorSchema ? colorSchema->MaxSchemaCount() : 0; }

// Writes a getter and a setter for one material field. For BlockMat and blockMat it yields
// BlockMat() and SetBlockMat(m). EnvironmentManager's table takes the address of these getters, so
// their signature must stay the same for all materials.
#define TAVRIN_ENVIRONMENT_MATERIAL(Name, field)                      \
    engine::Material* Name() const { return field.get(); }            \
    void Set##Name(engine::Material* m) { field.Reset(m); }
    TAVRIN_ENVIRONMENT_MATERIAL(BlockMat, blockMat)
    TAVRIN_ENVIRONMENT_MATERIAL(HookMat, hookMat)
    TAVRIN_ENVIRONMENT_MATERIAL(BackgroundMat, backgroundMat)
    TAVRIN_ENVIRONMENT_MATERIAL(CubeMat, cubeMat)
    TAVRIN_ENVIRONMENT_MATERIAL(CarMat, carMat)
    TAVRIN_ENVIRONMENT_MATERIAL(BalloonMat, balloonMat)
    TAVRIN_ENVIRONMENT_MATERIAL(SpringStandMat, springStandMat)
    TAVRIN_ENVIRONMENT_MATERIAL(SpringMat, springMat)
    TAVRIN_ENVIRONMENT_MATERIAL(PunchSpringMat, punchSpringMat)
    TAVRIN_ENVIRONMENT_MATERIAL(PillarCenterMat, pillarCenterMat)
#undef TAVRIN_ENVIRONMENT_MATERIAL

    engine::Ref<engine::Font> baseFont;
    engine::Ref<engine::Font> chinaFont;
    engine::Ref<ColorSchema> colorSchema;
    engine::Ref<engine::Material> blockMat, hookMat, backgroundMat, cubeMat, carMat, balloonMat, springStandMat,
        springMat, punchSpringMat, pillarCenterMat;
    engine::Color levelGaugeColor = engine::Color::white;
    engine::Color levelGaugeTextColor = engine::Color::white;
};

}  // namespace Tavrin
