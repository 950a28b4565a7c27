#pragma once
// The way game code reaches the main camera: its actions (shake, zooms),
// its tracker, and conversions between screen, viewport and world.

#include <initializer_list>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/camera/CameraAction.h"
#include "framework/camera/TargetTracker.h"
#include "framework/core/SingletonComponent.h"

namespace Tavrin {

class CameraProvider : public SingletonComponent<CameraProvider> {
public:
    CameraProvider() { SetFrameHooks(0); }

    // Takes the action and camera of its own object; joins no group.
    void Awake() override;

    void PlayAction(CameraFunctionType type);
    void PlayAction(CameraFunctionType type, CameraConditions conditions);
    void PlayAction(CameraFunctionType type, std::initializer_list<float> conditions) {
        PlayAction(type, CameraConditions(conditions.begin(), conditions.size()));
    }
    void StopAction(CameraFunctionType type);

    TargetTracker* Tracker() const { return tracker.get(); }
    void SetTracker(TargetTracker* t) { tracker.Reset(t); }
    void UpdateTracker(TargetTracker* t) { SetTracker(t); }
    void UpdateIsTracking(bool isTrack);

    engine::Camera* MainCamera() const { return mainCamera.get(); }
    CameraAction* Action() const { return action.get(); }

    // The viewport point (x, y, depth 0) in the world.
    engine::Vector2 GetWorldPos(const engine::Vector2& viewPoint) const;
    engine::Vector3 GetScreenPos(const engine::Vector3& worldPos) const;
    engine::Vector3 GetViewportPos(const engine::Vector3& worldPos) const;
    float GetBottomFramePos() const;
    float GetLeftFramePos() const;
    float GetTopFramePos() const;
    float GetRightFramePos() const;
    engine::Vector2 GetCenterPos() const;
    bool CheckUpFrameOut(float y, float margin) const { return GetTopFramePos() + margin < y; }

private:
    engine::Vector3 ViewportToWorld(float x, float y) const;

    engine::Ref<CameraAction> action;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<TargetTracker> tracker;
};

}  // namespace Tavrin
