/*
 * Builds a chain of links between a balloon and the body it carries, and holds them up with a
 * force on each physics step. Start builds the chain through PrepareRope, and CreateNode later
 * hangs the body again or swaps it for another. PrepareRope closes nodeList with the body itself;
 * re-hanging and the weight sum in GetPower both rely on that last entry.
 */
#include "game/ropes/Balloon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "framework/pooling/ObjectPutter.h"
#include "game/ropes/HangTarget3D.h"
#include "game/ropes/RopeGeometry.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeRenderer.h"

using engine::HingeJoint;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// One link per 1.4 units of hook-body distance: balloon chains are sparser.
constexpr float kLinkSpacing = 1.4f;

}  // namespace

Balloon::Balloon() : gravity(std::fabs(engine::Physics::gravity().y)) { SetFrameHooks(HookFixedUpdate); }

void Balloon::Fields(engine::FieldVisitor& v) {
    BaseRope::Fields(v);
    v("floatPower", floatPower);
    v("isActive", isActive);
    v("tempPower", tempPower);
}

void Balloon::Awake() {
    myRb.Reset(GetComponent<engine::Rigidbody>());
    BaseRope::Awake();
}

void Balloon::Start() {
    started_ = true;
    PrepareRope();
}

void Balloon::FixedUpdate() { Float(engine::Time::fixedDeltaTime()); }

void Balloon::SpawnHook() {
    auto* putter = Tavrin::ObjectPutter::Instance();
    Transform* model = putter ? putter->PutObject(Tavrin::SpawnerType::MapObject, Tavrin::ObjectType::Balloon, true)
                              : nullptr;
    if (!model) return;
    model->SetParent(transform(), false);
    model->SetLocalPosition(Vector3::zero);
}

void Balloon::PrepareRope() {
    Transform* body = hangTargetTrans.get();
    if (!body) return;
    const Vector2 hook = HookPos();
    const Vector2 target(body->position());
    const float d = (hook - target).magnitude();
    // A distance of 5 gives 5 / 1.4 = 3.57, rounded up to 4 links; an addNodePoint of 2 makes it
    // 6. The clamp below catches a zero distance or a negative addNodePoint.
    int n = addNodePoint + static_cast<int>(std::ceil(d / kLinkSpacing));
    if (n < 1) n = 1;  // a chain needs a link to hold its body
    transform()->SetPosition({hook.x, hook.y, 0.0f});

    for (int k = 0; k < n; ++k) {
        Transform* link = PopNode(RopeGeometry::LinkRate(k, n), target, hook, myInfo.addLength);
        // If no link can be had the chain just ends shorter, and the body is still hung.
        if (!link) break;
        if (k == 0)
            if (auto* joint = link->gameObject()->GetComponent<HingeJoint>()) joint->SetAnchor(Vector3::zero);
    }
    // The chain hangs freely: limits are set but left off.
    for (const auto& entry : nodeList) {
        Transform* link = entry.get();
        auto* joint = link ? link->gameObject()->GetComponent<HingeJoint>() : nullptr;
        if (!joint) continue;
        engine::JointLimits limits = joint->limits();
        limits.min = -5.0f;
        limits.max = 5.0f;
        joint->SetLimits(limits);
        joint->SetUseLimits(false);
    }

    Hang();
    // Added after the limits loop, so a hinge on the body keeps its own limits, but before the
    // radius loop, so a sphere collider on the body is set to 1 too.
    nodeList.emplace_back(body);
    for (const auto& entry : nodeList)
        if (Transform* t = entry.get())
            if (auto* sphere = t->gameObject()->GetComponent<engine::SphereCollider>()) sphere->SetRadius(1.0f);
    if (isShowRope) ShowRope(nodeList);
}

Transform* Balloon::PopNode(float rate, const Vector2& startPos, const Vector2& endPos, float depth) {
    return SpawnLink(rate, startPos, endPos, depth);
}

void Balloon::Hang() { HangBody3D(); }

void Balloon::CreateNode() {
    if (nodeList.empty()) {
        // Before Start there is nothing to build yet: Start makes the chain with whichever target
        // is set by then.
        if (started_) PrepareRope();
        return;
    }
    Transform* body = hangTargetTrans.get();
    if (!body) return;
    Hang();
    // The last entry is the body's slot. Replacing it keeps the links as they are and moves the
    // weight sum and the drawn rope over to the new body.
    nodeList.back().Reset(body);
    if (RopeRenderer* r = ropeRenderer.get()) r->UpdatePos(nodeList);
}

void Balloon::CreateNode(Transform* hangTarget) {
    // The old body has to let go of this rope while hangTargetTrans still points at it; afterwards
    // it could no longer be found.
    if (Transform* old = hangTargetTrans.get())
        if (auto* target = old->gameObject()->GetComponent<HangTarget3D>()) target->ReleaseJoint(RopeId());
    hangTargetTrans.Reset(hangTarget);
    CreateNode();
}

Vector3 Balloon::GetPower() const {
    // Sums the weight of links, hung body and balloon. Three links of mass 0.1, a body of 10 and a
    // balloon of 1 under gravity 9.81 give 11.3 x 9.81, about 110.9.
    float sum = 0.0f;
    for (const auto& entry : nodeList)
        if (const Transform* t = entry.get())
            if (const auto* rb = t->gameObject()->GetComponent<engine::Rigidbody>()) sum += rb->mass() * gravity;
    if (const engine::Rigidbody* own = myRb.get()) sum += std::fabs(engine::Physics::gravity().y) * own->mass();
    return {0.0f, sum, 0.0f};
}

void Balloon::Float(float /*interval*/) {
    engine::Rigidbody* rb = myRb.get();
    if (!rb) return;
    // The first term cancels the weight, so floatPower or tempPower is the net lift, and 0 leaves
    // the whole weightless. ForceMode::Force is integrated over the step by the physics, which is
    // why the interval is not needed.
    rb->AddForce(GetPower() + Vector3(0.0f, isActive ? floatPower : tempPower, 0.0f), engine::ForceMode::Force);
}
