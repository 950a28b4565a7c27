#pragma once
// A directional light: the sun of the scene. The first enabled one lights
// and shadows the frame; without one the scene gets a soft default light.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
public:
    Light();
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.55f;

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LightType, {"Spot", 0}, {"Directional", 1}, {"Point", 2})
ENGINE_ENUM_NAMES(engine::LightShadows, {"None", 0}, {"Hard", 1}, {"Soft", 2})
