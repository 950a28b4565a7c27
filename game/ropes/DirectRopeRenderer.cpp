/*
 * Rebuilds the line from the live links' offsets to the renderer, turned by minus its z angle: at
 * 90 degrees, offset (0, 1) becomes (1, 0).
 */
#include "game/ropes/DirectRopeRenderer.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

void DirectRopeRenderer::UpdateLine() {
    const float angle = transform()->eulerAngles().z;
    const engine::Quaternion back = engine::Quaternion::AngleAxis(-angle, engine::Vector3::forward);
    const engine::Vector3 origin = transform()->position();
    linePoints_.clear();
    for (const auto& entry : vertices)
        if (engine::Transform* t = entry.get()) linePoints_.push_back(back * (t->position() - origin));
}
