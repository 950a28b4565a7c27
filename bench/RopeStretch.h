#pragma once
// How far a rope's chain is pulled apart: over every joint of its links and
// the joint that hangs the body from the last link, the gap the solver leaves
// between the two anchors, summed, over the rest length the chain spans
// (each joint's anchor distances from the two bodies' centres). 0 for a
// rope whose joints hold exactly.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/ropes/BaseRope.h"

namespace bench {

struct ChainLength {
    float gap = 0.0f;   // summed anchor separation (m)
    float rest = 0.0f;  // summed rest spacing (m)
    void Add(const engine::Joint& j) {
        const engine::Transform* a = j.transform();
        const engine::Vector3 onA = a->TransformPoint(j.anchor());
        const engine::Rigidbody* other = j.connectedBody();
        const engine::Vector3 onB = other ? other->transform()->TransformPoint(j.connectedAnchor()) : j.connectedAnchor();
        gap += (onA - onB).magnitude();
        rest += (onA - a->position()).magnitude() +
                (other ? (onB - other->transform()->position()).magnitude() : 0.0f);
    }
    float Stretch() const { return rest > 1e-6f ? gap / rest : 0.0f; }
};

inline ChainLength MeasureRope(const BaseRope& rope) {
    ChainLength c;
    const auto& nodes = rope.NodeList();
    for (const auto& node : nodes) {
        if (!node) continue;
        for (engine::Joint* j : node->gameObject()->GetComponents<engine::Joint>()) c.Add(*j);
    }
    if (const engine::Transform* body = rope.hangTargetTrans.get()) {
        for (engine::Joint* j : body->gameObject()->GetComponents<engine::Joint>()) {
            const engine::Rigidbody* other = j->connectedBody();
            const bool toThisRope = other && std::any_of(nodes.begin(), nodes.end(), [other](const auto& n) {
                return n && n.get() == other->transform();
            });
            if (toThisRope) c.Add(*j);
        }
    }
    return c;
}

}  // namespace bench
