/*
 * Registers the camera field and settles on Awake which camera the derived functions use.
 */
#include "framework/camera/CameraFunction.h"

namespace Tavrin {

void CameraFunction::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("targetCamera", targetCamera);
}

void CameraFunction::Awake() {
    if (!targetCamera) targetCamera.Reset(engine::Camera::main());
}

}  // namespace Tavrin
