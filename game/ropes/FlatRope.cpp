/*
 * Builds a flat rope one link at a time. Each PopFlatNode call puts a spawned link on the curve,
 * settles that link's hinge and connects the previous link's hinge to it. lastNode carries the
 * chain between calls, so links must be made in chain order. JoinTo adds a separate hinge, which
 * can hold an end link whose own was dropped.
 */
#include "game/ropes/FlatRope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/ropes/RopeGeometry.h"
#include "game/ropes/RopePoint.h"

using engine::HingeJoint2D;
using engine::Transform;
using engine::Vector2;

HingeJoint2D* FlatRope::LiveHinge(engine::GameObject* go) {
    if (!go) return nullptr;
    for (HingeJoint2D* joint : go->GetComponents<HingeJoint2D>())
        if (!joint->IsPendingDestroy()) return joint;
    return nullptr;
}

Transform* FlatRope::PopFlatNode(float rate, const Vector2& startPos, const Vector2& endPos, float depth,
                                 float distanceOfPoint, bool rubber, std::vector<engine::Ref<Transform>>& list) {
    Tavrin::Spawner* spawner = ropePointSpawner.get();
    if (!spawner) return nullptr;
    const Vector2 p = RopeGeometry::BezierLinkPosition(rate, startPos, endPos, depth);
    Transform* link = spawner->Spawn();
    if (!link) return nullptr;
    link->SetPosition({p.x, p.y, 0.0f});
    // The id is the list size before the link is appended, so it equals the link's index: with 5
    // links present, the new one gets 5.
    if (auto* point = link->gameObject()->GetComponent<RopePoint>()) point->Init(static_cast<int>(list.size()));

    if (HingeJoint2D* own = LiveHinge(link->gameObject())) {
        // The comparison is exact, so the ends must be passed as exactly 0 and 1; 0.9999 counts as
        // an inner link and keeps its hinge.
        if (rate == 1.0f || rate == 0.0f) {
            // Destroy leaves the hinge pending for a while, so it is also switched off to stop it
            // acting until then.
            own->SetEnabled(false);
            engine::Object::Destroy(own);
        } else if (rubber) {
            own->SetAutoConfigureConnectedAnchor(false);
            own->SetConnectedAnchor({0.0f, distanceOfPoint});
        } else {
            own->SetAutoConfigureConnectedAnchor(true);
        }
    }
    if (Transform* above = lastNode.get())
        if (HingeJoint2D* joint = LiveHinge(above->gameObject()))
            joint->SetConnectedBody(link->gameObject()->GetComponent<engine::Rigidbody2D>());

    lastNode.Reset(link);
    list.emplace_back(link);
    return link;
}

void FlatRope::JoinTo(Transform* link, Transform* above) {
    if (!link || !above) return;
    auto* joint = link->gameObject()->AddComponent<HingeJoint2D>();
    joint->SetConnectedBody(above->gameObject()->GetComponent<engine::Rigidbody2D>());
}
