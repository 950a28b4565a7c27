/*
 * Turns a rope's points into a round tube mesh. Build samples the smooth centre line with Spline,
 * bends it by the offsets, puts a ring of vertices round each sample, adds two cap centres and
 * hands the arrays to the mesh. The triangle list is rebuilt only when the ring count differs from
 * builtRings_, so one RopeTube must stay with one mesh: another mesh with the same ring count
 * would get no triangles.
 */
#include "game/ropes/RopeTube.h"

#include <cmath>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes there.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

void RopeTube::Spline(std::span<const Vector3> points, std::vector<Vector3>& out) {
    // Points must not be a view of out, since this clear would empty it before it is read.
    out.clear();
    const size_t n = points.size();
    if (n < 2) return;
    for (size_t i = 0; i + 1 < n; ++i) {
        // The ends repeat their neighbour's slope so the curve meets them straight.
        const Vector3 p1 = points[i], p2 = points[i + 1];
        const Vector3 p0 = i > 0 ? points[i - 1] : p1 * 2.0f - p2;
        const Vector3 p3 = i + 2 < n ? points[i + 2] : p2 * 2.0f - p1;
        // Stops short of t = 1, which is the next span's t = 0, so joints aren't doubled. Three
        // points give 2 * 4 + 1 = 9 samples.
        for (int k = 0; k < kSamplesPerSpan; ++k)
            out.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(kSamplesPerSpan)));
    }
    out.push_back(points[n - 1]);
}

void RopeTube::Build(std::span<const Vector3> points, float radius, engine::Mesh& mesh,
                     std::span<const Vector3> offsets) {
    Spline(points, centre_);
    // Done before the rings so that tangents follow the bent line; samples beyond the last offset
    // stay put.
    if (!offsets.empty())
        for (size_t i = 0; i < centre_.size() && i < offsets.size(); ++i) centre_[i] = centre_[i] + offsets[i];
    const size_t rings = centre_.size();
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    if (rings < 2) {
        if (builtRings_ != 0) mesh.SetTriangles({});
        mesh.AssignVertices(vertices_);
        mesh.AssignNormals(normals_);
        mesh.AssignUVs(uvs_);
        builtRings_ = 0;
        return;
    }
    float along = 0.0f;
    for (size_t r = 0; r < rings; ++r) {
        const Vector3 prev = centre_[r > 0 ? r - 1 : r], next = centre_[r + 1 < rings ? r + 1 : r];
        Vector3 tangent = (next - prev).normalized();
        // Neighbours that coincide give no direction, and a tangent along forward gives no side
        // below; both fallbacks keep the ring from collapsing.
        if (tangent == Vector3::zero) tangent = Vector3::up;
        // Ropes lie in the picture plane: one side faces the camera, the other away.
        Vector3 side = Vector3::Cross(tangent, Vector3::forward).normalized();
        if (side == Vector3::zero) side = Vector3::right;
        const Vector3 up = Vector3::Cross(side, tangent).normalized();
        // The texture's second coordinate is the length run so far, so its scale holds as the rope
        // grows.
        if (r > 0) along += (centre_[r] - centre_[r - 1]).magnitude();
        for (int k = 0; k < kSides; ++k) {
            const float a = static_cast<float>(k) / static_cast<float>(kSides) * 6.2831853f;
            const Vector3 n = side * std::cos(a) + up * std::sin(a);
            vertices_.push_back(centre_[r] + n * radius);
            normals_.push_back(n);
            uvs_.push_back({static_cast<float>(k) / static_cast<float>(kSides), along});
        }
    }
    // End caps: one centre vertex each, facing along the rope.
    const Vector3 headDir = (centre_[0] - centre_[1]).normalized(), tailDir = (centre_[rings - 1] - centre_[rings - 2]).normalized();
    vertices_.push_back(centre_[0]);
    normals_.push_back(headDir);
    uvs_.push_back({0.5f, 0.0f});
    vertices_.push_back(centre_[rings - 1]);
    normals_.push_back(tailDir);
    uvs_.push_back({0.5f, along});
    mesh.AssignVertices(vertices_);
    mesh.AssignNormals(normals_);
    mesh.AssignUVs(uvs_);
    if (builtRings_ != rings) {
        // The topology changes only with the rope's length (a build or a cut).
        triangles_.clear();
        const auto sides = static_cast<int32_t>(kSides);
        for (int32_t r = 0; r + 1 < static_cast<int32_t>(rings); ++r)
            for (int32_t k = 0; k < sides; ++k) {
                // The modulo closes the ring: r = 0, k = 9 gives a = 9, b = 0, c = 19, d = 10.
                const int32_t a = r * sides + k, b = r * sides + (k + 1) % sides, c = a + sides, d = b + sides;
                triangles_.insert(triangles_.end(), {a, c, b, b, c, d});
            }
        // The cap centres follow the ring vertices: nine rings fill 0 to 89, so head is 90, tail
        // 91 and last 80.
        const auto head = static_cast<int32_t>(rings) * sides, tail = head + 1, last = (static_cast<int32_t>(rings) - 1) * sides;
        for (int32_t k = 0; k < sides; ++k) {
            triangles_.insert(triangles_.end(), {head, k, (k + 1) % sides});
            triangles_.insert(triangles_.end(), {tail, last + (k + 1) % sides, last + k});
        }
        mesh.SetTriangles(triangles_);
        builtRings_ = rings;
    }
    mesh.RecalculateBounds();
}
