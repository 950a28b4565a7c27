/*
 * Keeps a box as centre and half size and works out the corners on demand. Growing to take in a
 * point or another box goes through the corners and back to centre form, while the overlap tests
 * compare corners axis by axis.
 */
#pragma once
// Axis-aligned box by centre and half size, as renderers and meshes report
// their extent.

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    // Takes the full size and stores half of it: a size of (2, 4, 6) becomes extents of (1, 2, 3).
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max) { *this = FromMinMax(min, max); }

    // There is no empty state: the current box, even a single point, stays inside the result, so
    // seed a union with its first member.
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }
    // The amount is added to the whole size, so Expand(2) moves each face out by 1.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

    // Edges count as inside.
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes that merely touch count as intersecting.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }

    // The box around this one carried through an affine matrix.
    Bounds Transformed(const Matrix4x4& m) const {
        const Vector3 c = m.MultiplyPoint3x4(center);
        Vector3 e;
        // Absolute values keep each half size positive whatever the rotation: a quarter turn about
        // z takes extents (1, 2, 3) to (2, 1, 3). Translation affects only the centre.
        for (int row = 0; row < 3; ++row) {
            e[row] = Mathabs(m(row, 0)) * extents.x + Mathabs(m(row, 1)) * extents.y + Mathabs(m(row, 2)) * extents.z;
        }
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }

private:
    static constexpr float Mathabs(float f) { return f < 0.0f ? -f : f; }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

}  // namespace engine
