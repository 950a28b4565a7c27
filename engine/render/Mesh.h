#pragma once
// Triangle meshes: positions, normals, UVs, colours, tangents and one
// triangle list per sub-mesh (one per material slot). Front faces wind
// clockwise as seen from outside; RecalculateNormals follows that rule.
// Every change bumps the version, which tells the renderer to upload again.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh : public Asset {
public:
    Mesh() = default;
    // A copy with the same data (Instantiate of a mesh).
    explicit Mesh(const Mesh* source);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    // All sub-meshes' triangles, concatenated.
    std::vector<int32_t> triangles() const;
    const std::vector<int32_t>& GetTriangles(int submesh) const;
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    void SetTangents(std::vector<Vector4> t);
    // Copies into the storage already held: a mesh rebuilt every frame with
    // the same or fewer vertices allocates nothing.
    void AssignVertices(std::span<const Vector3> v);
    void AssignNormals(std::span<const Vector3> n);
    void AssignUVs(std::span<const Vector2> uv);
    // Indices outside the vertex list are dropped with their triangle.
    void SetTriangles(std::vector<int32_t> triangles, int submesh = 0);
    void SetSubMeshCount(int count);
    void Clear();

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    // Area-weighted face normals averaged at each vertex.
    void RecalculateNormals();
    void RecalculateTangents();

    uint64_t version() const { return version_; }

    void Fields(FieldVisitor& v) override;

private:
    void Changed() { ++version_; }
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<Vector4> tangents_;
    std::vector<std::vector<int32_t>> submeshes_{1};
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
