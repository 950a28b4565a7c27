#include "framework/camera/TargetTrackingCamera.h"

#include "framework/camera/CameraProvider.h"
#include "framework/core/GameManager.h"

namespace Tavrin {

void TargetTrackingCamera::Start() {
    if (CameraProvider* provider = CameraProvider::Instance()) provider->UpdateTracker(this);
    manager.Reset(GameManager::Instance());
    if (manager) goalListener = manager->OnGoal.Add([this] { playTracking = false; });
}

void TargetTrackingCamera::OnDestroy() {
    // The manager may outlive the camera within a load; it must not call back into it.
    if (manager && goalListener) manager->OnGoal.Remove(goalListener);
}

}  // namespace Tavrin
