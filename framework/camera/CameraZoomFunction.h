#pragma once
// Animates the camera's field of view (or, when not perspective, its
// orthographic size) to a target size.

#include "framework/camera/CameraAnimationFunction.h"

namespace Tavrin {

// Shared by ZoomIn and ZoomOut, which differ only in their type and in which
// end they take from the camera at creation.
class CameraZoomFunction : public CameraAnimationFunction {
public:
    void Fields(engine::FieldVisitor& v) override;
    // conditions: {duration in seconds, target size}.
    void PlayAction(CameraConditions conditions) override;

    float StartSize() const { return startSize; }
    float EndSize() const { return endSize; }

    bool isPerspective = true;

protected:
    float CameraSize() const;
    void SetCameraSize(float size);

    float startSize = 0.0f;
    float endSize = 0.0f;
};

}  // namespace Tavrin
