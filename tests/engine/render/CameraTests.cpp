// Camera conversions against worked values: the picture is 1080 × 1920, the
// camera looks along +z from the negative z side.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "RenderTestSupport.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

class RenderCamera : public presentation_test::PresentationTest {
protected:
    // The tag lets Camera::main() find this camera. It is not rotated, so it looks along +z until
    // a test turns it.
    Camera* MakeCamera(const Vector3& position, bool ortho = false) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        Camera* c = go->AddComponent<Camera>();
        c->SetOrthographic(ortho);
        return c;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RenderCamera, MainIsTheCameraTaggedMainCamera) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    Camera* main = MakeCamera({0, 0, -10});
    EXPECT_EQ(Camera::main(), main);
    // Only the untagged camera is still enabled now, and main() must not fall back to it.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderCamera, PerspectiveWorldToScreenMatchesWorkedValues) {
    Camera* c = MakeCamera({0, 0, -10});
    // Vertical field of view 60°: at depth 10 the half height is 10·tan 30° = 5.7735,
    // the half width 5.7735 × 1080/1920 = 3.2476.
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    // The centre is 0.5 and each half of the picture spans another 0.5, so x = 0.5 + 0.5 ·
    // 1/3.2476 = 0.654 and y = 0.5 + 0.5 · 2/5.7735 = 0.673.
    ExpectNear(c->WorldToViewportPoint({1, 2, 0}), {0.5f + 0.5f / 3.2476f, 0.5f + 1.0f / 5.7735f, 10});
    // The same point in pixels: 0.65396 · 1080 and 0.67321 · 1920. The expected values are rounded
    // to two decimals, which the default tolerance would be too tight for.
    ExpectNear(c->WorldToScreenPoint({1, 2, 0}), {706.28f, 1292.55f, 10}, 0.05f);
    ExpectNear(c->ViewportToWorldPoint({0, 0, 10}), {-3.2476f, -5.7735f, 0});
    ExpectNear(c->ViewportToWorldPoint({1, 1, 10}), {3.2476f, 5.7735f, 0});
    // Points behind the camera report a negative depth.
    EXPECT_LT(c->WorldToScreenPoint({0, 0, -20}).z, 0.0f);
}

TEST_F(RenderCamera, ScreenPointsAtTheCamerasDistanceLieOnTheRopePlane) {
    Camera* c = MakeCamera({1.5f, -2.0f, -30});
    // The z of a screen point is its distance along the view direction. With the camera unrotated
    // at z = -30, a depth of 30 therefore lands on the plane z = 0, wherever the point is on the
    // screen.
    const float depth = std::fabs(c->transform()->position().z);
    for (const Vector3 s : {Vector3(0, 0, depth), Vector3(540, 960, depth), Vector3(1079, 1919, depth), Vector3(100, 1500, depth)}) {
        const Vector3 w = c->ScreenToWorldPoint(s);
        EXPECT_NEAR(w.z, 0.0f, 1e-3f);
        ExpectNear(c->WorldToScreenPoint(w), s, 0.01f);
    }
    ExpectNear(c->ScreenToWorldPoint({540, 960, depth}), {1.5f, -2.0f, 0});
}

TEST_F(RenderCamera, OrthographicSizeIsHalfTheViewHeight) {
    Camera* c = MakeCamera({0, 0, -10}, true);
    c->SetOrthographicSize(5);
    // The half width is 5 · 1080/1920 = 2.8125. Depth 0 is the camera's own plane, hence z = -10.
    ExpectNear(c->ViewportToWorldPoint({1, 1, 0}), {5 * 0.5625f, 5, -10});
    ExpectNear(c->ViewportToWorldPoint({0.5f, 0.5f, 10}), {0, 0, 0});
    // The right edge gives x = 1 and the bottom edge y = 0; from z = -10 to z = 3 the depth is 13.
    ExpectNear(c->WorldToViewportPoint({2.8125f, -5, 3}), {1, 0, 13});
}

TEST_F(RenderCamera, TurnedCameraSeesAlongItsOwnForward) {
    Camera* c = MakeCamera({0, 0, 0});
    c->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // looking along +x
    ExpectNear(c->WorldToScreenPoint({10, 0, 0}), {540, 960, 10});
    // Its right is world −z.
    EXPECT_GT(c->WorldToScreenPoint({10, 0, -1}).x, 540.0f);
}

TEST_F(RenderCamera, ViewportRectPlacesTheScreenPoints) {
    Camera* c = MakeCamera({0, 0, -10});
    // The lower right quarter of the screen: x from 540 to 1080, y from 0 to 960, so its centre is
    // at (810, 480).
    c->SetRect({0.5f, 0.0f, 0.5f, 0.5f});
    ExpectNear(c->ViewportToScreenPoint({0, 0, 1}), {540, 0, 1});
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {810, 480, 10});
    EXPECT_EQ(c->pixelWidth(), 540);
}

TEST_F(RenderCamera, FrustumTestsBoundsAgainstAllSixPlanes) {
    Camera* c = MakeCamera({0, 0, -10});
    // Measured from the camera at z = -10, the far plane lies at z = 40.
    c->SetFarClipPlane(50);
    const engine::Frustum f = c->frustum();
    EXPECT_TRUE(f.Intersects(engine::Bounds({0, 0, 0}, {1, 1, 1})));
    // At depth 10 the half width is 3.2476. This box starts at x = 3.1 and reaches inside; the
    // next one starts at 4.0 and stays outside.
    EXPECT_TRUE(f.Intersects(engine::Bounds({3.6f, 0, 0}, {1, 1, 1})));  // overlapping the right edge
    EXPECT_FALSE(f.Intersects(engine::Bounds({4.5f, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(f.Intersects(engine::Bounds({0, 0, -20}, {1, 1, 1})));  // behind
    EXPECT_FALSE(f.Intersects(engine::Bounds({0, 0, 60}, {1, 1, 1})));   // past the far plane
}

}  // namespace
