/*
 * Passes action and tracking requests to the camera's helpers and converts positions through the
 * main camera. Awake takes the action and camera from its own object, while the tracker arrives
 * later through SetTracker. Requests without their helper are dropped, and conversions without a
 * camera give zero.
 */
#include "framework/camera/CameraProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Tavrin {

using engine::Vector2;
using engine::Vector3;

void CameraProvider::Awake() {
    SingletonComponent::Awake();
    action.Reset(GetComponent<CameraAction>());
    mainCamera.Reset(GetComponent<engine::Camera>());
}

void CameraProvider::PlayAction(CameraFunctionType type) {
    if (action) action->PlayAction(type);
}

void CameraProvider::PlayAction(CameraFunctionType type, CameraConditions conditions) {
    if (action) action->PlayAction(type, conditions);
}

void CameraProvider::StopAction(CameraFunctionType type) {
    if (action) action->StopAction(type);
}

void CameraProvider::UpdateIsTracking(bool isTrack) {
    if (tracker) tracker->UpdateIsTrack(isTrack);
}

// The frame getters, GetCenterPos and GetWorldPos all go through here, so without a camera each
// edge reads 0.
Vector3 CameraProvider::ViewportToWorld(float x, float y) const {
    const engine::Camera* camera = mainCamera.get();
    return camera ? camera->ViewportToWorldPoint({x, y, 0.0f}) : Vector3::zero;
}

Vector2 CameraProvider::GetWorldPos(const Vector2& viewPoint) const {
    return ViewportToWorld(viewPoint.x, viewPoint.y).xy();
}

Vector3 CameraProvider::GetScreenPos(const Vector3& worldPos) const {
    return mainCamera ? mainCamera->WorldToScreenPoint(worldPos) : Vector3::zero;
}

Vector3 CameraProvider::GetViewportPos(const Vector3& worldPos) const {
    return mainCamera ? mainCamera->WorldToViewportPoint(worldPos) : Vector3::zero;
}

// Viewport coordinates run from (0, 0) at the bottom left to (1, 1) at the top right. An unrotated
// orthographic camera at y 0 with size 5 has its bottom at -5 and its top at 5.
float CameraProvider::GetBottomFramePos() const { return ViewportToWorld(0.0f, 0.0f).y; }
float CameraProvider::GetLeftFramePos() const { return ViewportToWorld(0.0f, 0.0f).x; }
float CameraProvider::GetTopFramePos() const { return ViewportToWorld(1.0f, 1.0f).y; }
float CameraProvider::GetRightFramePos() const { return ViewportToWorld(1.0f, 1.0f).x; }
Vector2 CameraProvider::GetCenterPos() const { return ViewportToWorld(0.5f, 0.5f).xy(); }

}  // namespace Tavrin
