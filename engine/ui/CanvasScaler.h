#pragma once
// Scales a root canvas with the screen: constant pixel size, or a reference
// resolution matched by width, height or a blend of both (0 width .. 1 height).

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Behaviour {
public:
    CanvasScaler();

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // constant pixel size

    float ScaleFor(float screenWidth, float screenHeight) const;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1})
ENGINE_ENUM_NAMES(engine::ScreenMatchMode, {"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2})
