#include "framework/camera/ZoomOut.h"

#include "engine/core/TypeRegistry.h"

namespace Tavrin {

void ZoomOut::Awake() {
    CameraFunction::Awake();
    functionType = CameraFunctionType::ZOOM_OUT;
    if (targetCamera) endSize = targetCamera->fieldOfView();
}

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::ZoomOut)
