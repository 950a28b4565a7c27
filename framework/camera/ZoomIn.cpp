/*
 * Reads startSize from the camera, which the base Awake settles first.
 */
#include "framework/camera/ZoomIn.h"

namespace Tavrin {

void ZoomIn::Awake() {
    CameraFunction::Awake();
    functionType = CameraFunctionType::ZOOM_IN;
    if (targetCamera) startSize = targetCamera->fieldOfView();
}

}  // namespace Tavrin
