/*
 * Builds a hinge chain from hook to body: one loop spawns the links, a second sets their limits,
 * and then the body is hung. SpawnNode relies on nodeList holding links alone until Hang has run;
 * the body is appended afterwards, so the list given to ShowRope ends with it.
 */
#include "game/ropes/Rope3D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ropes/HangTarget3D.h"
#include "game/ropes/LastRopePoint.h"
#include "game/ropes/RopeGeometry.h"
#include "game/ropes/RopePoint.h"

using engine::HingeJoint;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void Rope3D::Fields(engine::FieldVisitor& v) {
    BaseRope::Fields(v);
    v("isSwingInfinity", isSwingInfinity);
}

void Rope3D::CreateNode() {
    if (!hangTargetTrans) return;
    SpawnNode();
    if (isShowRope) ShowRope(nodeList);
}

void Rope3D::SpawnNode() {
    Transform* body = hangTargetTrans.get();
    if (!body) return;
    const Vector2 hook = HookPos();
    const Vector2 target(body->position());
    // A distance of 3.2 with addNodePoint 2 gives 6 links, at rates 1, 5/6 and so on down to 1/6;
    // rate 0 is the body's own place and gets no link.
    const int n = RopeGeometry::LinkCount3D((hook - target).magnitude(), addNodePoint);
    transform()->SetPosition({hook.x, hook.y, 0.0f});

    for (int k = 0; k < n; ++k) {
        Transform* link = PopNode(RopeGeometry::LinkRate(k, n), target, hook, myInfo.addLength, 0.0f);
        if (!link) break;
        // Link 0 sits at the hook, and a zero anchor makes it turn about its own origin there.
        if (k == 0)
            if (auto* joint = link->gameObject()->GetComponent<HingeJoint>()) joint->SetAnchor(Vector3::zero);
    }

    // The limits wait for a second loop because spawning can stop early, and the curve is spread
    // over the links really made.
    const int count = static_cast<int>(nodeList.size());
    for (int i = 0; i < count; ++i) {
        Transform* link = nodeList[static_cast<size_t>(i)].get();
        auto* joint = link ? link->gameObject()->GetComponent<HingeJoint>() : nullptr;
        if (!joint) continue;
        const RopeGeometry::Limits limits = RopeGeometry::HingeLimits(curve, i, count);
        engine::JointLimits jl = joint->limits();
        jl.min = limits.min;
        jl.max = limits.max;
        joint->SetLimits(jl);
        joint->SetUseLimits(true);
    }

    // The last entry is still a link here; once the body is appended, back() would return the
    // body.
    if (isSwingInfinity && count > 0)
        if (Transform* last = nodeList.back().get()) {
            auto* driver = last->gameObject()->AddComponent<LastRopePoint>();
            OnSwingDriverAdded(*driver);
        }

    Hang();
    nodeList.emplace_back(body);

    // The body is in the list by now, so a sphere collider on it gets the same radius as the
    // links.
    for (const auto& entry : nodeList)
        if (Transform* t = entry.get())
            if (auto* sphere = t->gameObject()->GetComponent<engine::SphereCollider>()) sphere->SetRadius(1.0f);
}

Transform* Rope3D::PopNode(float rate, const Vector2& startPos, const Vector2& endPos, float depth,
                           float /*distanceOfPoint*/) {
    return SpawnLink(rate, startPos, endPos, depth);
}

void Rope3D::Hang() { HangBody3D(); }
