#pragma once

#include "framework/camera/CameraZoomFunction.h"

namespace Tavrin {

// Ends at the camera's field of view at creation.
class ZoomOut : public CameraZoomFunction {
public:
    ZoomOut() { functionType = CameraFunctionType::ZOOM_OUT; }
    void Awake() override;
};

}  // namespace Tavrin
