/*
 * Follows the finger in world space and cuts the ropes it crosses. Each frame with a touch moves
 * this object to the finger, shifts a three-point history and, on a move or release, sends the
 * oldest and newest points to CutAlong. That static step keeps no state: it raycasts the segment
 * and leaves the split to each RopeRenderer it hits.
 */
#include "game/ropes/MyRopeCutter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "framework/input/TapUtility.h"
#include "game/ropes/RopeRenderer.h"

using engine::Vector2;
using engine::Vector3;

void MyRopeCutter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("distanceFromCam", distanceFromCam);
}

void MyRopeCutter::Awake() {
    trail.Reset(GetComponent<engine::TrailRenderer>());
    // ScreenToWorldPoint takes a depth from the camera, so a camera at z = -9 that looks along z
    // needs 9 to land touches on the z = 0 plane.
    if (const engine::Camera* camera = engine::Camera::main())
        distanceFromCam = std::fabs(camera->transform()->position().z);
}

void MyRopeCutter::Update() {
    const TouchInfo info = Tavrin::TapUtility::GetTouchInfo();
    if (info == TouchInfo::None) return;
    const Vector2 screen = Tavrin::TapUtility::GetTouchPosition();
    const engine::Camera* camera = engine::Camera::main();
    const Vector3 p = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, distanceFromCam})
                             : Vector3(screen.x, screen.y, 0.0f);
    if (engine::TrailRenderer* t = trail.get()) {
        if (info == TouchInfo::Began) t->SetEnabled(true);
        if (info == TouchInfo::Ended) {
            t->Clear();
            t->SetEnabled(false);
        }
    }
    transform()->SetPosition(p);
    // The oldest value must shift first or it would be overwritten. After touches at A, B and C
    // the segment is A to C, and the next is B to D, so neighbouring segments overlap.
    preprevPos = prevPos;
    prevPos = currentPos;
    currentPos = {p.x, p.y};
    if (info == TouchInfo::Moved || info == TouchInfo::Ended) CutAlong(preprevPos, currentPos);
}

bool MyRopeCutter::CutAlong(const Vector2& start, const Vector2& end) {
    const Vector2 segment = end - start;
    const float length = segment.magnitude();
    // A zero-length segment has no direction, and the division by length below would fail.
    if (length <= 0.0f) return false;
    const uint32_t mask = engine::LayerMask::GetMask({"Rope"});
    bool cut = false;
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(start, segment / length, length, mask)) {
        if (!hit.collider) continue;
        // Only rope outlines are cut; a link or another body on the layer is not.
        auto* renderer = hit.collider->gameObject()->GetComponent<RopeRenderer>();
        if (!renderer) continue;
        renderer->OnCut(start, end);
        // Reports that an outline was hit; OnCut may still find no rope segment crossed.
        cut = true;
    }
    return cut;
}

void MyRopeCutter::OnTriggerExit2D(engine::Collider2D& other) {
    engine::Log::Info("cutter touched :" + other.gameObject()->name());
}
