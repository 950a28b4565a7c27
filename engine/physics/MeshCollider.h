#pragma once
// A convex collider made from mesh vertices (object-local): the convex hull
// of the points is what collides. The mesh itself lives in the render layer,
// so its owner hands the vertices over with SetVertices. Concave meshes are
// not supported; `convex` false is treated as true, with a warning.
//
// The shape sits on the hull's centre of volume, so a body made of an
// off-centre hull (a piece sliced off a box) balances and turns about the
// middle of its solid, not about its object's origin.

#include <vector>

#include "engine/core/Vector3.h"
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
    // Centre of volume of the hull, object-local (unscaled); the mean of the
    // points when they span no volume.
    const Vector3& hullCenter() const { return center_; }

    void Fields(FieldVisitor& v) override;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    Vector3 LocalCenter() const override { return center_; }

private:
    bool convex_ = true;
    void UpdateCenter();

    std::vector<Vector3> vertices_;
    Vector3 center_;
};

}  // namespace engine
