#pragma once
// The root of a UI tree. In screen-space overlay (and screen-space camera)
// mode a root canvas sizes its rectangle to the screen divided by its scale
// factor and stands at the screen's centre, so a UI object's world position
// is in screen pixels. Overlay canvases draw over every camera; camera
// canvases draw right after their camera, so a later camera can put 3D
// models over them. Higher sorting orders draw later.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    Canvas();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;

    bool isRootCanvas() const;
    // UI units to screen pixels (the scaler's answer for root canvases).
    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;
    Canvas* rootCanvas();

    // Sizes the rectangle to the screen now (the UI layer does it every frame).
    void UpdateLayout();

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2})
