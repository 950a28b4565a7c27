#pragma once
// World-space axis-aligned box around a collider, by centre and half size.

#include "engine/core/Vector3.h"

namespace engine {

struct ColliderBounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

}  // namespace engine
