/*
 * A plain record that Environment's schema stores in lists and EnvironmentManager reads when it
 * makes materials. Fields shows the members to a visitor by name, so a new member has to be added
 * there as well.
 */
#pragma once
// One colour set of the environment: tints for the base materials, the car
// texture and the rope material.

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "framework/environment/ColorType.h"

namespace Tavrin {

struct ColorInfo {
    // ColorSchema::GetInfo searches by this value, while EnvironmentManager chooses by list and
    // position and does not read it.
    ColorType colorType = ColorType::Normal;
    engine::Color blockColor = engine::Color::white;
    engine::Color hookColor = engine::Color::white;
    engine::Color backgroundColor = engine::Color::white;
    engine::Color cubeColor = engine::Color::white;
    engine::Color balloonColor = engine::Color::white;
    engine::Color springColor = engine::Color::white;
    engine::Color springStandColor = engine::Color::white;
    engine::Color punchSpringColor = engine::Color::white;
    engine::Color pillarCenterColor = engine::Color::white;
    // Set as "_MainTex" on the copied car material.
    engine::Ref<engine::Texture> carTex;
    // EnvironmentManager reads this from the first normal set only.
    engine::Ref<engine::Material> ropeMat;

    void Fields(engine::FieldVisitor& v) {
        v("colorType", colorType);
        v("blockColor", blockColor);
        v("hookColor", hookColor);
        v("backgroundColor", backgroundColor);
        v("cubeColor", cubeColor);
        v("balloonColor", balloonColor);
        v("springColor", springColor);
        v("springStandColor", springStandColor);
        v("punchSpringColor", punchSpringColor);
        v("pillarCenterColor", pillarCenterColor);
        v("carTex", carTex);
        v("ropeMat", ropeMat);
    }
};

}  // namespace Tavrin
