#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"

ENGINE_REGISTER_TYPE(engine::MeshCollider)

namespace engine {

void MeshCollider::SetConvex(bool convex) {
    if (!convex) Log::Warning("MeshCollider on '" + name() + "': concave meshes are not supported; using the hull");
    convex_ = convex;
}

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) const {
    if (vertices_.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    // A thin margin: hulls are drawn exactly, so the gap must not show.
    hull->setMargin(0.005f);
    for (const Vector3& v : vertices_) hull->addPoint(bt::ToBt(Vector3::Scale(v, scale)), false);
    hull->optimizeConvexHull();
    if (hull->getNumPoints() >= 4) hull->initializePolyhedralFeatures();
    hull->recalcLocalAabb();
    return hull;
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("convex", convex_);
    v("vertices", vertices_);
    if (v.IsWriting()) ShapeChanged();
}

}  // namespace engine
