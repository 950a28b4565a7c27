/*
 * Strings a flat rope of links between its hook and the hanging body. CreateNode spawns the links
 * and then shows them, so the list must be filled before ShowRope reads it.
 */
#include "game/ropes/RubberRope.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "game/ropes/HangTarget.h"
#include "game/ropes/RopeGeometry.h"

using engine::Transform;
using engine::Vector2;

void RubberRope::CreateNode() {
    if (!hangTargetTrans) return;
    SpawnNode();
    ShowRope(rubberNodeList);
}

void RubberRope::SpawnNode() {
    Transform* body = hangTargetTrans.get();
    if (!body) return;
    const Vector2 hook = HookPos();
    const Vector2 target(body->position());
    const float d = (hook - target).magnitude();
    const int n = RopeGeometry::RubberSegments(d);
    engine::Log::Info("straightLength:" + std::to_string(d) + " distance:" + std::to_string(d / 10.0f));
    transform()->SetPosition({hook.x, hook.y, 0.0f});

    for (int i = 0;; ++i) {
        // Runs from 0 to 1 inclusive, so n segments give n + 1 links: n = 10 makes 11.
        const float t = engine::Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(n));
        Transform* link = PopFlatNode(1.0f - t, target, hook, myInfo.addLength, 1.0f, true, rubberNodeList);
        // Without a further link the rope ends early, and the body is still hung below.
        if (!link) break;
        // The first link has no predecessor, so this join waits until the second exists.
        if (i == 1) JoinTo(link, rubberNodeList[0].get());
        if (t >= 1.0f) break;
    }
    if (auto* hanging = body->gameObject()->GetComponent<HangTarget>()) hanging->Hang(lastNode.get(), true);
}
