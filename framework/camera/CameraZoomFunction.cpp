/*
 * Zooms by blending one camera size into another on the inherited timed routine. The isPerspective
 * flag picks the property, for reading and writing alike.
 */
#include "framework/camera/CameraZoomFunction.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace Tavrin {

void CameraZoomFunction::Fields(engine::FieldVisitor& v) {
    CameraAnimationFunction::Fields(v);
    v("isPerspective", isPerspective);
}

float CameraZoomFunction::CameraSize() const {
    const engine::Camera* camera = targetCamera.get();
    if (!camera) return 0.0f;
    return isPerspective ? camera->fieldOfView() : camera->orthographicSize();
}

void CameraZoomFunction::SetCameraSize(float size) {
    engine::Camera* camera = targetCamera.get();
    if (!camera) return;
    if (isPerspective) camera->SetFieldOfView(size);
    else camera->SetOrthographicSize(size);
}

void CameraZoomFunction::PlayAction(CameraConditions conditions) {
    if (conditions.size() < 2) {
        engine::Log::Error("error. wrong the amount of this parameter");
        return;
    }
    // Starting from the present size lets a new zoom take over from a half-finished one without a
    // jump.
    startSize = CameraSize();
    endSize = conditions[1];
    if (startSize == endSize) return;
    StopRoutine(cor);
    // With conditions {0.5, 40} and a size of 60, a rate of 0.25 sets 55.
    Play(conditions[0], [this](float rate) { SetCameraSize(engine::Mathf::Lerp(startSize, endSize, rate)); });
}

}  // namespace Tavrin
