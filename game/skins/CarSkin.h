#pragma once
// A car-style skin model. The shop reads its theme colour (the first key of
// themaColor) for the colour buttons; the model's own idle and look changes
// come with the garage's model display.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "framework/MapObject.h"

class CarSkin : public Tavrin::MapObject {
public:
    enum class MatType : int32_t { Single = 0, Multi = 1 };

    void Fields(engine::FieldVisitor& v) override;

    // White without colour keys.
    engine::Color ThemeColor() const;

    // Designer-set.
    float traceTrailWidth = 0.0f;
    float distanceOfTire = 0.0f;
    bool isShowTailLump = false;
    engine::Vector3 tailLumpPos;
    engine::Gradient themaColor;
    MatType matType = MatType::Single;
};

ENGINE_ENUM_NAMES(CarSkin::MatType, {"Single", 0}, {"Multi", 1})
