#include "framework/camera/ZoomIn.h"

#include "engine/core/TypeRegistry.h"

namespace Tavrin {

void ZoomIn::Awake() {
    CameraFunction::Awake();
    functionType = CameraFunctionType::ZOOM_IN;
    if (targetCamera) startSize = targetCamera->fieldOfView();
}

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::ZoomIn)
