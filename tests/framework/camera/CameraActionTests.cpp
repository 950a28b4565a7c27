/*
 * Checks camera shake and zoom, the view edge queries and the target followers by running real
 * frames and reading positions and view sizes. A request given to CameraProvider ends at a
 * function held by CameraAction, which is added if the camera lacks it and then changes the camera
 * over the following frames. The fixture puts one camera at a known rest position, so a shake can
 * be measured as the distance from it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/camera/CameraAction.h"
#include "framework/camera/CameraProvider.h"
#include "framework/camera/TargetTracker.h"
#include "framework/camera/TargetTrackingCamera.h"
#include "framework/camera/ZoomIn.h"
#include "framework/camera/ZoomOut.h"
#include "framework/core/GameManager.h"
#include "framework/effects/Shake.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkTest;
using fwtest::kFrame;

namespace {

// Offset() measures from here, so a test that uses it must not move the camera by other means.
const Vector3 kBase{0.0f, 1.0f, -34.0f};

class TavrinCamera : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // A fixed seed makes code that draws random numbers draw the same ones in each run.
        Random::InitState(7);
        GameObject* go = GameObject::Create("MainCamera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(kBase);
        camera_ = go->AddComponent<Camera>();
        action_ = go->AddComponent<CameraAction>();
        provider_ = go->AddComponent<CameraProvider>();
        // One frame runs before the test body, so start-up work left to the first frame is done by
        // then.
        Frames(1);
    }
    float Offset() const { return (camera_->transform()->position() - kBase).magnitude(); }
    // Gives null while CameraAction has no shake, since dynamic_cast passes a null pointer
    // through.
    Shake* TheShake() const { return dynamic_cast<Shake*>(action_->GetFunction(CameraFunctionType::SHAKE)); }

    Camera* camera_ = nullptr;
    CameraAction* action_ = nullptr;
    CameraProvider* provider_ = nullptr;
};

}  // namespace

// A shake takes two values, its size and its duration in seconds. One value and three values are
// both refused, and three frames later the position still equals the rest position exactly, so no
// partial shake began.
TEST_F(TavrinCamera, ShakeWithTheWrongNumberOfValuesLeavesTheCameraAlone) {
    for (auto values : {std::vector<float>{0.15f}, std::vector<float>{0.15f, 0.05f, 1.0f}}) {
        LogCapture log;
        provider_->PlayAction(CameraFunctionType::SHAKE, CameraConditions(values));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "error. wrong the amount of this parameter")) << values.size();
        Frames(3);
        EXPECT_EQ(camera_->transform()->position(), kBase) << values.size();
    }
}

TEST_F(TavrinCamera, ShakeFadesLinearlyAndKeepsOnlyOneOffset) {
    provider_->PlayAction(CameraFunctionType::SHAKE, {0.15f, 0.05f});
    Shake* shake = TheShake();
    ASSERT_NE(shake, nullptr) << "the camera had no shake: the request added one";
    EXPECT_NEAR(Offset(), 0.15f, 1e-4f) << "the first step runs at once, at full size";
    // Taken right after the request, with no frame in between, so it is the moment the shake
    // should end.
    const float finish = Time::time() + 0.05f;
    float bound = 0.15f;
    Vector3 last = shake->PrevShake();
    int steps = 0;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        // A change in the recorded offset is the sign of a step, because the shake need not step
        // on every frame. Until one comes, the older and larger bound stays valid. For a step one
        // frame of 1/60 s after the start, 0.0333 of 0.05 s remains, so the bound is 0.15 x 0.667
        // = 0.1.
        if (shake->PrevShake() != last) {
            // A step ran this frame: its size is the fraction of the shake still to come.
            bound = 0.15f * std::max(0.0f, (finish - Time::time()) / 0.05f);
            last = shake->PrevShake();
            ++steps;
        }
        // If a step added its offset without first taking off the one before, the camera's
        // displacement would no longer match the last recorded offset.
        const Vector3 applied = camera_->transform()->position() - kBase;
        EXPECT_NEAR((applied - shake->PrevShake()).magnitude(), 0.0f, 1e-5f) << "exactly one offset is applied";
        EXPECT_LE(Offset(), bound + 1e-4f) << "frame " << i;
    }
    // Guards against a hollow pass: with no step at all, the bound would stay at 0.15 and the
    // checks in the loop would still hold.
    EXPECT_GE(steps, 2);
    EXPECT_LT(bound, 0.15f) << "the shake faded before it ended";
}

// Hits come 0.02 s apart while a shake lasts 0.05 s, so each hit after the first lands in a
// running shake. The distance must be 0.15 again right after each one, which fails if an old
// offset is left under the new one.
TEST_F(TavrinCamera, ARestartedShakeFirstRemovesTheResidue) {
    for (int hit = 0; hit < 6; ++hit) {
        provider_->PlayAction(CameraFunctionType::SHAKE, {0.15f, 0.05f});
        EXPECT_NEAR(Offset(), 0.15f, 1e-4f) << "hit " << hit << ": never more than one offset";
        Frames(1, 0.02f);
    }
    // Ten frames are about 0.17 s, well past the 0.05 s duration. A small offset may remain after
    // the end, but it must be the one the shake has recorded, so that the next start can remove
    // it.
    Frames(10);
    EXPECT_LE(Offset(), 0.15f + 1e-4f);
    EXPECT_NEAR((camera_->transform()->position() - kBase - TheShake()->PrevShake()).magnitude(), 0.0f, 1e-5f);
    // A different size shows that the new request's own value is used and that the leftover offset
    // is gone before it is applied.
    provider_->PlayAction(CameraFunctionType::SHAKE, {0.2f, 0.05f});
    EXPECT_NEAR(Offset(), 0.2f, 1e-4f);
}

TEST_F(TavrinCamera, UnknownFunctionTypeIsAnErrorAndAddsNothing) {
    LogCapture log;
    action_->AddFunction(static_cast<CameraFunctionType>(7));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "error. camera hasn't 7 function."));
    // Looks for the base class, so a function component of whatever kind would be noticed.
    EXPECT_EQ(camera_->gameObject()->GetComponent<CameraFunction>(), nullptr);
    EXPECT_FALSE(action_->HasFunction(static_cast<CameraFunctionType>(7)));
}

TEST_F(TavrinCamera, FunctionsPlacedBelowTheCameraAreFoundByType) {
    GameObject* go = GameObject::Create("Rig");
    // The object stays inactive while its parts are added, so CameraAction wakes with the shake
    // and zoom already beside it and has nothing to create.
    go->SetActive(false);
    auto* shake = go->AddComponent<Shake>();
    auto* zoom = go->AddComponent<ZoomOut>();
    auto* action = go->AddComponent<CameraAction>();
    go->SetActive(true);
    EXPECT_EQ(action->GetFunction(CameraFunctionType::SHAKE), shake);
    EXPECT_EQ(action->GetFunction(CameraFunctionType::ZOOM_OUT), zoom);
    EXPECT_FALSE(action->HasFunction(CameraFunctionType::ZOOM_IN));
    EXPECT_EQ(shake->TargetCamera(), camera_) << "no camera set: the main camera";
}

// Zoom values are the duration and then the target view. Ten frames last about 0.17 s against a
// 0.1 s zoom, so the end value itself is expected and not one on the way.
TEST_F(TavrinCamera, ZoomAnimatesTheFieldOfViewOrTheOrthographicSize) {
    camera_->SetFieldOfView(60.0f);
    provider_->PlayAction(CameraFunctionType::ZOOM_IN, {0.1f, 30.0f});
    Frames(10);
    EXPECT_FLOAT_EQ(camera_->fieldOfView(), 30.0f);

    auto* zoomOut = dynamic_cast<ZoomOut*>(action_->GetFunction(CameraFunctionType::ZOOM_OUT));
    // The component must exist before the request is played, because isPerspective has to be
    // switched off first. It is therefore added by hand instead of through the provider.
    if (!zoomOut) {
        action_->AddFunction(CameraFunctionType::ZOOM_OUT);
        zoomOut = dynamic_cast<ZoomOut*>(action_->GetFunction(CameraFunctionType::ZOOM_OUT));
    }
    ASSERT_NE(zoomOut, nullptr);
    zoomOut->isPerspective = false;
    camera_->SetOrthographicSize(6.0f);
    zoomOut->PlayAction(std::vector<float>{0.1f, 7.0f});
    Frames(10);
    EXPECT_FLOAT_EQ(camera_->orthographicSize(), 7.0f);
    EXPECT_FLOAT_EQ(camera_->fieldOfView(), 30.0f) << "the field of view is left alone";
}

// The orthographic size is half the view height, so a camera at y = 0 with size 5 sees from -5 to
// 5. The half width is that size times the aspect ratio.
TEST_F(TavrinCamera, FrameEdgesOfAnOrthographicView) {
    camera_->SetOrthographic(true);
    camera_->SetOrthographicSize(5.0f);
    camera_->transform()->SetPosition({0, 0, -10});
    const float halfWidth = 5.0f * camera_->aspect();
    EXPECT_NEAR(provider_->GetTopFramePos(), 5.0f, 1e-4f);
    EXPECT_NEAR(provider_->GetBottomFramePos(), -5.0f, 1e-4f);
    EXPECT_NEAR(provider_->GetRightFramePos(), halfWidth, 1e-4f);
    EXPECT_NEAR(provider_->GetLeftFramePos(), -halfWidth, 1e-4f);
    // The whole vector is near zero, so the centre is given on the z = 0 plane and not at the
    // camera's z of -10.
    EXPECT_NEAR(provider_->GetCenterPos().magnitude(), 0.0f, 1e-4f);
    // The second value is a margin beyond the top edge: 5 + 0.5 = 5.5, so 5.6 is out and 5.4 is
    // not.
    EXPECT_TRUE(provider_->CheckUpFrameOut(5.6f, 0.5f));
    EXPECT_FALSE(provider_->CheckUpFrameOut(5.4f, 0.5f));
}

class TavrinTargetTracker : public FrameworkTest {};

TEST_F(TavrinTargetTracker, BlendsTowardsTheTargetWithinTheHeightBand) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({6, 30, 0});
    GameObject* go = GameObject::Create("Follower");
    go->transform()->SetPosition({0, 1, 0});
    auto* tracker = go->AddComponent<TargetTracker>();
    tracker->UpdateTarget(target->transform());
    tracker->UpdateSpeed(0.5f);
    EXPECT_EQ(tracker->speed, 1.0f) << "speed is kept within 1..20";
    tracker->UpdateSpeed(6.0f);
    tracker->UpdateIsSyncDirection(false);
    tracker->hasLimitHeight = true;
    tracker->heightRange = {0.0f, 2.0f};
    tracker->UpdateIsTrack(true);
    // The blend is 0.1 s x 6 = 0.6. That gives x = 3.6, and y would be 1 + 29 x 0.6 = 18.4 before
    // the height band cuts it to 2.
    Frames(1, 0.1f);
    const Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.x, 6.0f * 0.6f, 1e-4f) << "blend by frame time x speed";
    EXPECT_EQ(p.y, 2.0f) << "clamped to the band";

    tracker->UpdateTrackType(TrackType::DiffSync);
    // The target at (6, 30, 0) plus an offset of (0, 1, 0) gives (6, 31, 0). The band of 0 to 2 is
    // still switched on, so SyncPos places the follower without clamping.
    tracker->SyncPos();
    EXPECT_EQ(go->transform()->position(), Vector3(6, 31, 0)) << "DiffSync keeps the start offset";
    tracker->UpdateIsTrack(false);
    target->transform()->SetPosition({100, 0, 0});
    Frames(1, 0.1f);
    EXPECT_EQ(go->transform()->position(), Vector3(6, 31, 0));
}

TEST_F(TavrinCamera, TrackingCameraRegistersAndStopsAtTheGoal) {
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* tracker = camera_->gameObject()->AddComponent<TargetTrackingCamera>();
    tracker->UpdateIsTrack(true);
    Frames(1);
    EXPECT_EQ(provider_->Tracker(), tracker);
    // Tracking is turned on through the provider first, so that the goal event has something to
    // stop.
    provider_->UpdateIsTracking(true);
    manager->OnGoal.Invoke();
    EXPECT_FALSE(tracker->playTracking);
    Object::Destroy(tracker);
    Frames(1);
    // The event is raised once more before the listeners are counted, so the check holds whether
    // the tracker left on destruction or is dropped during the call.
    manager->OnGoal.Invoke();
    EXPECT_EQ(manager->OnGoal.size(), 0u) << "a destroyed camera leaves the event";
}
