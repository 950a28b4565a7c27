/*
 * Follows a target by moving part of the way to a goal on each update, then optionally limits the
 * height and turns. Goal decides where to head, and Update and SyncPos share it. Awake records the
 * starting position, which serves as the offset in DiffSync.
 */
#include "framework/camera/TargetTracker.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Tavrin {

using engine::Vector3;

void TargetTracker::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("playTracking", playTracking);
    v("isSyncDirection", isSyncDirection);
    v("target", target);
    v("speed", speed);
    v("trackType", trackType);
    v("trackMethod", trackMethod);
    v("hasLimitHeight", hasLimitHeight);
    v("heightRange", heightRange);
}

void TargetTracker::Awake() { basePos = transform()->position(); }

Vector3 TargetTracker::Goal() const {
    // Callers check the target first. In DiffSync, a basePos of (0, 5, -10) and a target at (3, 0,
    // 20) give (3, 5, 10).
    Vector3 goal = target->position();
    if (trackType == TrackType::DiffSync) goal += basePos;
    return goal;
}

void TargetTracker::Update() {
    if (!playTracking || !target) return;
    // The share of the remaining gap to close: a 0.02 s frame at speed 10 gives 0.2, a fifth.
    const float step = engine::Time::deltaTime() * speed;
    const Vector3 here = transform()->position();
    const Vector3 goal = Goal();
    Vector3 next = Vector3::zero;
    if (trackMethod == TrackMethod::Lerp) next = Vector3::Lerp(here, goal, step);
    else if (trackMethod == TrackMethod::Slerp) next = Vector3::Slerp(here, goal, step);
    // Limits the blended position, not the goal; x is the lower bound and y the upper.
    if (hasLimitHeight) next.y = engine::Mathf::Clamp(next.y, heightRange.x, heightRange.y);
    transform()->SetPosition(next);
    if (isSyncDirection) {
        const Vector3 forward = Vector3::Lerp(transform()->forward(), target->forward(), step * 0.8f);
        // Opposite directions can blend to zero, which is no direction to face.
        if (forward.sqrMagnitude() > 0.0f) transform()->SetForward(forward);
    }
}

void TargetTracker::UpdateTargetInTheMoment(engine::Transform* t) {
    target.Reset(t);
    if (t) transform()->SetPosition(t->position());
}

void TargetTracker::UpdateSpeed(float n) { speed = engine::Mathf::Clamp(n, 1.0f, 20.0f); }

float TargetTracker::CurrentDistance() const {
    return target ? Vector3::Distance(transform()->position(), target->position()) : 0.0f;
}

void TargetTracker::SyncPos() {
    if (target) transform()->SetPosition(Goal());
}

}  // namespace Tavrin
