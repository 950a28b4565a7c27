/*
 * Hangs the target body on the rope's last node, then frees the first link's hinge from its
 * limits. Without a target nothing happens at all; a target lacking HangTarget3D still gets the
 * first link freed.
 */
#include "game/ropes/AirRope.h"

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "game/ropes/HangTarget3D.h"

void AirRope::Fields(engine::FieldVisitor& v) {
    Rope3D::Fields(v);
    v("addStopJudgement", addStopJudgement);
}

void AirRope::Hang() {
    engine::Transform* body = hangTargetTrans.get();
    if (!body) return;
    if (auto* target = body->gameObject()->GetComponent<HangTarget3D>()) {
        target->Hang(lastNode.get(), RopeId(), false);
        if (addStopJudgement) target->AddStopJudgement();
    }
    if (!nodeList.empty())
        if (engine::Transform* first = nodeList.front().get())
            if (auto* joint = first->gameObject()->GetComponent<engine::HingeJoint>()) joint->SetUseLimits(false);
}
