#pragma once

#include "framework/camera/CameraZoomFunction.h"

namespace Tavrin {

// Starts from the camera's field of view at creation.
class ZoomIn : public CameraZoomFunction {
public:
    ZoomIn() { functionType = CameraFunctionType::ZOOM_IN; }
    void Awake() override;
};

}  // namespace Tavrin
