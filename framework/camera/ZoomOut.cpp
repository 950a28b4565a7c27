/*
 * Reads endSize from the camera, which the base Awake settles first.
 */
#include "framework/camera/ZoomOut.h"

namespace Tavrin {

void ZoomOut::Awake() {
    CameraFunction::Awake();
    functionType = CameraFunctionType::ZOOM_OUT;
    if (targetCamera) endSize = targetCamera->fieldOfView();
}

}  // namespace Tavrin
