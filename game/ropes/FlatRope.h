#pragma once
// What the two flat ropes share: links placed on the chain's Bezier curve,
// each link's own 2D hinge pointing down the chain to the next link.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/ropes/BaseRope.h"

class FlatRope : public BaseRope {
public:
    // The link's live 2D hinge, skipping one already asked to go.
    static engine::HingeJoint2D* LiveHinge(engine::GameObject* go);

protected:
    // One link at `rate` from start (the body) to end (the hook), appended to
    // list. Its own hinge is dropped at the chain's ends; otherwise rubber
    // links anchor it at (0, distanceOfPoint) and straight links let it
    // configure itself.
    engine::Transform* PopFlatNode(float rate, const engine::Vector2& startPos, const engine::Vector2& endPos,
                                   float depth, float distanceOfPoint, bool rubber,
                                   std::vector<engine::Ref<engine::Transform>>& list);
    // A new hinge on `link` to the body of `above`.
    static void JoinTo(engine::Transform* link, engine::Transform* above);
};
