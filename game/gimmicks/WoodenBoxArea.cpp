/*
 * Judges whether a body passes through the trigger steeply enough to break the box on the parent
 * object. OnTriggerEnter goes by the body's velocity, while CheckIsBreak goes by where a given
 * target stood one frame earlier; both end in BreakBox, which does nothing if the parent has no
 * WoodenBox.
 */
#include "game/gimmicks/WoodenBoxArea.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gimmicks/WoodenBox.h"

using engine::Vector3;

namespace {

std::string Text(const Vector3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

std::string Text(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", f);
    return buffer;
}

// Looks on the collider's own object first and then one level up, which covers a ball whose
// collider sits on a child model.
engine::Rigidbody* BodyOf(engine::Collider& collider) {
    if (auto* rb = collider.GetComponent<engine::Rigidbody>()) return rb;
    engine::Transform* parent = collider.transform()->parent();
    return parent ? parent->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
}

}  // namespace

void WoodenBoxArea::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("StageObject")) return;
    engine::Rigidbody* rb = BodyOf(other);
    if (!rb) return;
    if (CanBreak(rb->velocity().normalized())) BreakBox();
}

bool WoodenBoxArea::CanBreak(const Vector3& oppDirection) const {
    const Vector3 cross = Vector3::Cross(oppDirection, transform()->right());
    engine::Log::Info(" cross:" + Text(cross));
    // For unit vectors in the x-y plane this is the sine of the angle between them. With right at
    // (1, 0, 0), a fall along (0, -1, 0) gives 1 and breaks; (0.9, -0.44, 0) gives 0.44 and does
    // not. Upward and downward travel count alike.
    return std::fabs(cross.z) > BreakCross;
}

engine::Routine WoodenBoxArea::CheckIsBreak(engine::Transform* target) {
    if (!target) co_return;
    // Copied before the wait; target is not touched afterwards, so it may be gone by the next
    // frame.
    const Vector3 from = target->position();
    co_await engine::NextFrame{};
    const Vector3 v = (transform()->position() - from).normalized();
    const Vector3 right = transform()->right();
    const Vector3 cross = Vector3::Cross(v, right);
    engine::Log::Info("dot:" + Text(Vector3::Dot(v, right)) + " cross:" + Text(cross));
    // The sign counts here: with right along +x, a target that stood above gives a positive z, one
    // below a negative z.
    if (cross.z > BreakCross) BreakBox();
}

void WoodenBoxArea::Stop() {
    StopRoutine(checkCor);
    checkCor = {};
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void WoodenBoxArea::BreakBox() {
    engine::Transform* parent = transform()->parent();
    if (auto* box = parent ? parent->gameObject()->GetComponent<WoodenBox>() : nullptr) box->Break();
}
