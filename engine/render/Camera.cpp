/*
 * Turns a camera's settings and its object's transform into matrices, culling planes and point
 * conversions between world, viewport and screen. Nothing derived is cached: each call starts
 * again from the viewport rectangle, the screen size and the transform, so a changed setting
 * counts at once. Enabling and disabling adds the camera to and removes it from RenderSystem's
 * list, which the static lookups read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Rect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

// The box's extents projected on the plane normal give r, its furthest reach towards the plane.
// With normal (1, 0, 0), d = 5, centre x = -7 and extent 1 the sum is -1, so the box is wholly
// outside. A box near a corner of the frustum can pass all six tests without touching it, so true
// means "may be visible".
bool Frustum::Intersects(const Bounds& b) const {
    for (const Vector4& p : planes) {
        const Vector3 n(p.x, p.y, p.z);
        const float r = b.extents.x * std::fabs(n.x) + b.extents.y * std::fabs(n.y) + b.extents.z * std::fabs(n.z);
        if (Vector3::Dot(n, b.center) + p.w + r < 0.0f) return false;
    }
    return true;
}

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Frustum f;
    // A clip point is inside when -w <= x <= w, and likewise for y and z, so each plane is the w
    // row plus or minus another row.
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float len = std::sqrt(raw[i].x * raw[i].x + raw[i].y * raw[i].y + raw[i].z * raw[i].z);
        f.planes[i] = len > 0.0f ? raw[i] / len : raw[i];
    }
    return f;
}

Camera::Camera() { SetFrameHooks(0); }

Camera* Camera::main() {
    for (Camera* c : RenderSystem::Cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderSystem::Cameras(); }

void Camera::OnEnable() { RenderSystem::Get().AddCamera(this); }
void Camera::OnDisable() { RenderSystem::RemoveCamera(this); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Clamping the edges, not the size, cuts off what hangs over the screen: x 0.5 with width 1 on
    // an 800 pixel screen gives 400 to 800.
    const float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f), y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f);
    const float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The engine's camera looks along +z; GL's view space looks along −z.
    return Matrix4x4::Scale({1, 1, -1}) * cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic_)
        return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_,
                                near_, far_);
    return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

Frustum Camera::frustum() const { return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = cameraToWorldMatrix().inverse().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(local.x, local.y, -local.z, 1.0f);
    // A perspective point level with the camera has no projection; the centre is returned instead
    // of dividing by zero.
    if (clip.w == 0.0f) return {0.5f, 0.5f, local.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    return {r.width != 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    float halfH, halfW;
    if (orthographic_) {
        halfH = orthographicSize_;
    } else {
        // Half the view height at distance z: 60 degrees at z = 10 gives about 5.77. At z = 0
        // every viewport point lands on the camera itself.
        halfH = v.z * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    }
    halfW = halfH * aspect();
    return cameraToWorldMatrix().MultiplyPoint3x4({nx * halfW, ny * halfH, v.z});
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Pixel sizes, aspect and matrices are not visited, as they are computed from these fields.
void Camera::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("clearFlags", clearFlags_);
    v("backgroundColor", background_);
    v("cullingMask", cullingMask_);
    v("orthographic", orthographic_);
    v("orthographicSize", orthographicSize_);
    v("fieldOfView", fieldOfView_);
    v("nearClipPlane", near_);
    v("farClipPlane", far_);
    v("rect", rect_);
    v("depth", depth_);
}

}  // namespace engine
