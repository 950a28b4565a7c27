#pragma once
// A view into the world. The camera looks along its own +z with y up and x to
// the right; screen and viewport origins are at the bottom left, and the z
// of a screen or viewport point is the distance in front of the camera along
// its view axis. Field of view is vertical, in degrees; orthographic size is
// half the view height.
//
// Cameras draw in order of depth (lower first); each clears as its flags say
// and draws the renderers whose layer is in its culling mask.

#include "engine/core/FieldVisitor.h"
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// Six planes, each (n, d) with n·p + d >= 0 inside.
struct Frustum {
    Vector4 planes[6];
    bool Intersects(const Bounds& b) const;
    static Frustum FromMatrix(const Matrix4x4& clipFromWorld);
};

class Camera : public Behaviour {
public:
    Camera();

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float n) { near_ = n; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float f) { far_ = f; }
    // Viewport rectangle, 0..1 of the screen.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    ClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags f) { clearFlags_ = f; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    uint32_t cullingMask() const { return static_cast<uint32_t>(cullingMask_); }
    void SetCullingMask(uint32_t mask) { cullingMask_ = static_cast<int32_t>(mask); }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }

    // World to GL view space (the z flip included) and GL clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;  // the camera's pose, scale ignored
    Matrix4x4 projectionMatrix() const;
    Frustum frustum() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Rect rect_{0, 0, 1, 1};
    ClearFlags clearFlags_ = ClearFlags::Skybox;
    Color background_{0.19f, 0.3f, 0.47f, 1.0f};
    int32_t cullingMask_ = -1;
    float depth_ = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ClearFlags, {"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4})
