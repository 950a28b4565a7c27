#pragma once
// The geometry of one finished stroke on the rope plane z = 0: its ends,
// centre, length and angle, and the two boxes the cutter asks the physics
// about. Only the start and the final end of a stroke matter.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
}

struct CutStroke {
    engine::Vector2 start;   // world, on z = 0
    engine::Vector2 end;
    engine::Vector2 center;
    float distance = 0.0f;   // world length
    float angle = 0.0f;      // degrees, atan2 of the stroke

    // From world points on the plane.
    static CutStroke FromWorld(const engine::Vector2& start, const engine::Vector2& end);
    // From screen pixels through a camera on the negative z side looking
    // along +z: each point is taken at the depth |camera z|, which is z = 0
    // for an unrotated camera. The angle is the screen angle.
    static CutStroke FromScreen(const engine::Camera& camera, const engine::Vector2& startPixels,
                                const engine::Vector2& endPixels);

    engine::Vector3 Direction() const;
    engine::Vector3 Start3() const { return {start.x, start.y, 0.0f}; }
    engine::Vector3 Center3() const { return {center.x, center.y, 0.0f}; }

    // The quick test: an unrotated flat box swept from the start along the stroke.
    static constexpr engine::Vector3 kQuickHalfExtents{0.5f, 2.0f, 0.0f};
    // The cut itself: a thin box lying on the stroke's segment.
    engine::Vector3 ThinBoxHalfExtents() const { return {distance * 0.5f, 0.18f, 0.2f}; }
    engine::Quaternion ThinBoxRotation() const { return engine::Quaternion::Euler(0.0f, 0.0f, angle); }
};
