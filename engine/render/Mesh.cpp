/*
 * Holds vertex arrays and one index list per sub-mesh, and derives bounds, normals and tangents
 * from them. Order matters: SetTriangles tests indices against the vertices held at that moment,
 * and RecalculateTangents reads the normals, so fill vertices first, then triangles, normals and
 * tangents. Bounds do not follow the data by themselves: new vertices leave them unchanged until
 * RecalculateBounds or SetBounds is called.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

Mesh::Mesh(const Mesh* source) {
    // Null leaves a valid empty mesh with one empty sub-mesh. The version is not taken over, so a
    // copy starts at 1.
    if (!source) return;
    vertices_ = source->vertices_;
    normals_ = source->normals_;
    uv_ = source->uv_;
    colors_ = source->colors_;
    tangents_ = source->tangents_;
    submeshes_ = source->submeshes_;
    bounds_ = source->bounds_;
    SetName(source->name());
}

std::vector<int32_t> Mesh::triangles() const {
    if (submeshes_.size() == 1) return submeshes_[0];
    std::vector<int32_t> all;
    for (const auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

const std::vector<int32_t>& Mesh::GetTriangles(int submesh) const {
    // Gives the returned reference something lasting to point at when the index is out of range.
    static const std::vector<int32_t> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return submeshes_[static_cast<size_t>(submesh)];
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    Changed();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Changed();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Changed();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Changed();
}
void Mesh::SetTangents(std::vector<Vector4> t) {
    tangents_ = std::move(t);
    Changed();
}

void Mesh::SetTriangles(std::vector<int32_t> triangles, int submesh) {
    if (submesh < 0) return;
    // Setting sub-mesh 2 on a mesh with one list grows it to three and leaves list 1 empty.
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    // Cuts off an incomplete last triangle: 8 indices become 8 / 3 * 3 = 6.
    triangles.resize(triangles.size() / 3 * 3);
    const auto n = static_cast<int32_t>(vertices_.size());
    bool bad = false;
    for (int32_t i : triangles) bad |= i < 0 || i >= n;
    if (bad) {
        std::vector<int32_t> kept;
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            if (triangles[t] < 0 || triangles[t] >= n || triangles[t + 1] < 0 || triangles[t + 1] >= n ||
                triangles[t + 2] < 0 || triangles[t + 2] >= n)
                continue;
            kept.insert(kept.end(), {triangles[t], triangles[t + 1], triangles[t + 2]});
        }
        triangles = std::move(kept);
    }
    submeshes_[static_cast<size_t>(submesh)] = std::move(triangles);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    // At least one list stays, as Fields reads submeshes_[0] without a check. A lower count
    // discards the lists at the end.
    submeshes_.resize(static_cast<size_t>(std::max(1, count)));
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    tangents_.clear();
    submeshes_.assign(1, {});
    bounds_ = Bounds();
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (const auto& tris : submeshes_) {
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const Vector3& a = vertices_[static_cast<size_t>(tris[t])];
            const Vector3& b = vertices_[static_cast<size_t>(tris[t + 1])];
            const Vector3& c = vertices_[static_cast<size_t>(tris[t + 2])];
            // Clockwise as seen from the front in a left-handed frame.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // The cross product is left unscaled: its length is twice the triangle's area, so
            // larger faces weigh more. Vertices that share a position but not an index are not
            // merged, which keeps hard edges hard.
            for (int k = 0; k < 3; ++k) n[static_cast<size_t>(tris[t + k])] += face;
        }
    }
    for (Vector3& v : n) v = v.normalized();
    normals_ = std::move(n);
    Changed();
}

void Mesh::RecalculateTangents() {
    const size_t count = vertices_.size();
    std::vector<Vector3> tan(count), bit(count);
    // Without one UV per vertex the sums stay zero, and the fallbacks below supply the tangents.
    if (uv_.size() == count) {
        for (const auto& tris : submeshes_) {
            for (size_t t = 0; t + 2 < tris.size(); t += 3) {
                const auto i0 = static_cast<size_t>(tris[t]), i1 = static_cast<size_t>(tris[t + 1]),
                           i2 = static_cast<size_t>(tris[t + 2]);
                const Vector3 e1 = vertices_[i1] - vertices_[i0], e2 = vertices_[i2] - vertices_[i0];
                const Vector2 d1 = uv_[i1] - uv_[i0], d2 = uv_[i2] - uv_[i0];
                const float det = d1.x * d2.y - d2.x * d1.y;
                if (std::fabs(det) < 1e-12f) continue;
                const float r = 1.0f / det;
                // Solves e1 = s * d1.x + u * d1.y, and the same for e2. With e1 = (1,0,0), e2 =
                // (0,1,0), d1 = (1,0) and d2 = (0,1), det is 1, s is (1,0,0) and u is (0,1,0).
                const Vector3 s = (e1 * d2.y - e2 * d1.y) * r;
                const Vector3 u = (e2 * d1.x - e1 * d2.x) * r;
                for (size_t i : {i0, i1, i2}) {
                    tan[i] += s;
                    bit[i] += u;
                }
            }
        }
    }
    std::vector<Vector4> out(count, Vector4(1, 0, 0, 1));
    for (size_t i = 0; i < count; ++i) {
        const Vector3 n = i < normals_.size() ? normals_[i] : Vector3::back;
        Vector3 t = (tan[i] - n * Vector3::Dot(n, tan[i])).normalized();
        // A normal along the up axis makes this cross product zero as well, hence the second
        // fallback.
        if (t == Vector3::zero) t = Vector3::Cross(n, Vector3::up).normalized();
        if (t == Vector3::zero) t = Vector3::right;
        // Mirrored UVs give -1, so that Cross(n, t) * w points the way the bitangent does.
        const float w = Vector3::Dot(Vector3::Cross(n, t), bit[i]) < 0.0f ? -1.0f : 1.0f;
        out[i] = Vector4(t.x, t.y, t.z, w);
    }
    tangents_ = std::move(out);
    Changed();
}

void Mesh::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("vertices", vertices_);
    v("normals", normals_);
    v("uv", uv_);
    v("colors", colors_);
    // The visitor gets a local copy so that written indices pass through SetTriangles, whose range
    // check needs the vertices visited above.
    std::vector<int32_t> tris = submeshes_[0];
    v("triangles", tris);
    if (v.IsWriting()) {
        SetTriangles(std::move(tris), 0);
        if (normals_.size() != vertices_.size()) RecalculateNormals();
        RecalculateBounds();
        Changed();
    }
}

void Mesh::AssignVertices(std::span<const Vector3> v) {
    vertices_.assign(v.begin(), v.end());
    Changed();
}

void Mesh::AssignNormals(std::span<const Vector3> n) {
    normals_.assign(n.begin(), n.end());
    Changed();
}

void Mesh::AssignUVs(std::span<const Vector2> uv) {
    uv_.assign(uv.begin(), uv.end());
    Changed();
}

}  // namespace engine
