#pragma once
// A convex collider made from mesh vertices (object-local): the convex hull
// of the points is what collides. The mesh itself lives in the render layer,
// so its owner hands the vertices over with SetVertices. Concave meshes are
// not supported; `convex` false is treated as true, with a warning.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;

    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Replaces the hull at once (the shape is rebuilt; bodies re-weigh).
    void SetVertices(std::vector<Vector3> vertices);

    void Fields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    bool convex_ = true;
    std::vector<Vector3> vertices_;
};

}  // namespace engine
