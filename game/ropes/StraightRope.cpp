/*
 * Lays a chain of points between the hook and the hanging body, and cuts it at a point given by
 * its id. CreateNode has pointList filled in order along the rope, and SplitRope relies on that
 * order to tell the part it keeps from the part it lets go. Both pass the list on for drawing, so
 * it must hold just the points that still belong to the rope.
 */
#include "game/ropes/StraightRope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "game/ropes/RopeGeometry.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeRenderer.h"

using engine::Transform;
using engine::Vector2;

void StraightRope::CreateNode() {
    Transform* body = hangTargetTrans.get();
    if (!body) return;
    const Vector2 hook = HookPos();
    const Vector2 target(body->position());
    const float d = (hook - target).magnitude();
    const int n = RopeGeometry::StraightSegments(d);
    transform()->SetPosition({hook.x, hook.y, 0.0f});
    // Both ends get a point, so n segments make n + 1 points: 5 segments give 6.
    for (int k = 0; k <= n; ++k) {
        Transform* link = PopFlatNode(RopeGeometry::LinkRate(k, n), target, hook, myInfo.addLength, 0.0f, false,
                                      pointList);
        if (!link) break;
        if (k == 1) JoinTo(link, pointList[0].get());
    }
    Hang();
    ShowRope(pointList);
    if (d > 7.0f)
        for (const auto& entry : pointList)
            if (Transform* t = entry.get())
                if (auto* circle = t->gameObject()->GetComponent<engine::CircleCollider2D>()) circle->SetRadius(2.0f);
}

void StraightRope::SplitRope(int id, float rate) {
    // The list's size stands for "id not found" and is tested below before k is used as an index.
    size_t k = pointList.size();
    for (size_t i = 0; i < pointList.size(); ++i) {
        Transform* t = pointList[i].get();
        const RopePoint* point = t ? t->gameObject()->GetComponent<RopePoint>() : nullptr;
        if (point && point->MyId() == id) {
            k = i;
            break;
        }
    }
    Tavrin::Spawner* spawner = ropePointSpawner.get();
    if (k == pointList.size() || !spawner || !pointList[k]) return;

    std::vector<engine::Ref<Transform>> head(pointList.begin(), pointList.begin() + static_cast<std::ptrdiff_t>(k));
    // The last point has nothing below it: the cut lands on the point itself.
    const Vector2 from(pointList[k]->position());
    const Vector2 to = k + 1 < pointList.size() && pointList[k + 1] ? Vector2(pointList[k + 1]->position()) : from;
    // With from at y 4, to at y 2 and a rate of 0.25, the cut lands at y 3.5.
    const Vector2 p = Vector2::Lerp(from, to, rate);
    Transform* cutEnd = spawner->Spawn();
    if (!cutEnd) return;
    cutEnd->SetPosition({p.x, p.y, 0.0f});
    // The new end hangs by the joint of the point above it. Its own hinge is disabled first so
    // that it stops acting now, not when the destruction takes effect.
    if (engine::HingeJoint2D* own = LiveHinge(cutEnd->gameObject())) {
        own->SetEnabled(false);
        engine::Object::Destroy(own);
    }
    // The new point takes the place of entry k. When k is 0 nothing is above it, and it becomes
    // the whole list.
    if (!head.empty() && head.back())
        if (engine::HingeJoint2D* joint = LiveHinge(head.back()->gameObject()))
            joint->SetConnectedBody(cutEnd->gameObject()->GetComponent<engine::Rigidbody2D>());
    lastNode.Reset(cutEnd);
    head.emplace_back(cutEnd);

    ShowRope(pointList);
    pointList = head;
    if (RopeRenderer* r = ropeRenderer.get()) r->UpdatePos(pointList);
}
